#pragma once
// What every part of the service shares, and how an operation turns refusals and database failures into errors.
#include <memory>
#include <string>

#include "backend/api/Result.h"
#include "backend/core/Catalogue.h"
#include "backend/core/Clock.h"
#include "backend/core/PasswordHasher.h"
#include "backend/core/Random.h"
#include "backend/core/RateLimiter.h"
#include "backend/core/Settings.h"
#include "backend/core/SignInThrottle.h"
#include "backend/core/SocialToken.h"
#include "backend/storage/Database.h"

namespace backend {

// The signed-in player an operation runs for, found from the session ticket.
struct Caller {
    std::string accountId;
};

struct ServiceContext {
    ServiceContext(storage::Database& database, ServiceSettings settings, const Clock& clock, RandomSource& random);

    storage::Database& db;
    const ServiceSettings settings;
    const Clock& clock;
    RandomSource& random;
    PasswordHasher hasher;
    std::unique_ptr<SocialTokenVerifier> social;  // null: social sign-in is not configured
    SignInThrottle signIns;
    RateLimiter recoveryMailsPerAddress;
    RateLimiter reportsPerPlayer;

    std::string NewId() { return random.Hex(8); }
};

// Thrown inside an operation (often inside a transaction, which it rolls back) to answer with an error.
struct Failure {
    Error error;
};

[[noreturn]] void Fail(ErrorCode code, std::string message,
                       std::map<std::string, std::vector<std::string>> details = {});
void FailIf(const std::optional<Error>& error);

// Logs a database failure (never the values involved) and gives the error the caller sees.
Error StorageFailure(const std::exception& e);

// Runs an operation body, answering Failure with its error and a database failure with ServiceUnavailable.
template <class F>
auto Guard(F&& body) -> Result<decltype(body())> {
    try {
        return body();
    } catch (const Failure& f) {
        return f.error;
    } catch (const storage::StorageError& e) {
        return StorageFailure(e);
    }
}

}  // namespace backend
