#pragma once
// What the back end's tests share: fresh databases of each kind, a back end on virtual time with seeded
// randomness, the test data files, and short ways to unwrap results.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "backend/core/Backend.h"

namespace backend::test {

inline constexpr const char* kSocialSecret = "a-test-secret-for-social-tokens";

std::string DataFile(const std::string& name);
// Minimum password cost, the test catalogue and reserved names, a social-token secret.
ServiceSettings TestSettings();

// A new empty database of kind "sqlite" or "postgresql", dropped when this goes.
class TestDatabase {
public:
    TestDatabase(const std::string& kind, bool onDisk);
    ~TestDatabase();
    const std::string& Url() const { return m_url; }
    // The SQLite file (empty for PostgreSQL or memory).
    const std::string& File() const { return m_file; }

private:
    std::string m_kind;
    std::string m_url;
    std::string m_file;
    std::string m_dir;
    std::string m_pgAdminUrl;
    std::string m_pgName;
};

class TestBackend {
public:
    explicit TestBackend(const std::string& kind, bool onDisk = false, ServiceSettings settings = TestSettings());

    Service& S() { return backend->GetService(); }
    const Dispatcher& D() { return backend->GetDispatcher(); }
    // Registers name@example.com with user and display name `name` and password "password-<name>".
    SignInResult Register(const std::string& name);
    static Caller CallerOf(const SignInResult& r) { return Caller{r.accountId}; }
    // The rows of one of the schema's tables.
    std::int64_t CountRows(const std::string& table);

    ManualClock clock;
    SeededRandom random{42};
    TestDatabase database;
    std::unique_ptr<Backend> backend;
};

template <class T>
T Must(Result<T> result) {
    if (!result) {
        const Error& e = result.GetError();
        throw std::runtime_error("unexpected error " + std::to_string(e.code) + " " + e.name + ": " + e.message);
    }
    return std::move(result).Value();
}

template <class T>
::testing::AssertionResult FailsWith(const Result<T>& result, ErrorCode code) {
    if (result) {
        return ::testing::AssertionFailure() << "succeeded, expected error " << static_cast<int>(code);
    }
    if (!result.GetError().Is(code)) {
        return ::testing::AssertionFailure()
               << "failed with " << result.GetError().code << " " << result.GetError().name << " ("
               << result.GetError().message << "), expected " << static_cast<int>(code);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace backend::test
