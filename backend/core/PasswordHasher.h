#pragma once
// argon2id through libsodium. The cost is a setting: the minimum in tests, "interactive" or more in service.
#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

struct PasswordCost {
    std::uint64_t opsLimit = 0;
    std::size_t memLimit = 0;

    static PasswordCost Minimum();
    static PasswordCost Interactive();
    static PasswordCost Moderate();
    // "min", "interactive" or "moderate"; throws std::invalid_argument otherwise.
    static PasswordCost Named(std::string_view name);
};

class PasswordHasher {
public:
    explicit PasswordHasher(PasswordCost cost);
    // The encoded hash (algorithm, cost, salt and digest); throws std::runtime_error when out of memory.
    std::string Hash(std::string_view password) const;
    bool Verify(std::string_view encodedHash, std::string_view password) const;

private:
    PasswordCost m_cost;
};

// A fast keyless digest (hex) for secrets that are already long random values: session tickets, device secrets
// and recovery tokens are stored only as this, never in the clear.
std::string SecretDigest(std::string_view secret);

}  // namespace backend
