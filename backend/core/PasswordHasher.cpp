/*
 * Wraps libsodium for two kinds of secret: passwords get the slow, salted argon2id hash, and long
 * random secrets get a fast digest. The cost is chosen once, when the hasher is built, and applies
 * to new hashes; Verify reads the cost from the stored hash, so changing the setting leaves old
 * hashes usable.
 */
#include "backend/core/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>
#include <string>

namespace backend {

PasswordCost PasswordCost::Minimum() {
    return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

PasswordCost PasswordCost::Interactive() {
    return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::Moderate() {
    return {crypto_pwhash_argon2id_OPSLIMIT_MODERATE, crypto_pwhash_argon2id_MEMLIMIT_MODERATE};
}

PasswordCost PasswordCost::Named(std::string_view name) {
    if (name == "min") {
        return Minimum();
    }
    if (name == "interactive") {
        return Interactive();
    }
    if (name == "moderate") {
        return Moderate();
    }
    throw std::invalid_argument("password cost must be min, interactive or moderate");
}

PasswordHasher::PasswordHasher(PasswordCost cost) : m_cost(cost) {
    // sodium_init returns 1 when the library is already running, so several hashers may be built;
    // only a negative value is a failure.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium failed to start");
    }
}

std::string PasswordHasher::Hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_argon2id_str(out, password.data(), password.size(), m_cost.opsLimit, m_cost.memLimit) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return out;
}

bool PasswordHasher::Verify(std::string_view encodedHash, std::string_view password) const {
    // A hash of STRBYTES or more could not fit with its terminator, so it cannot have come from
    // Hash.
    if (encodedHash.empty() || encodedHash.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    // libsodium expects a terminated string, which a string_view does not guarantee.
    const std::string hash(encodedHash);
    return crypto_pwhash_argon2id_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// Without a salt or key, equal secrets give equal digests, so a stored digest can be found by
// equality. The 32 bytes become 64 hex digits plus a terminator.
std::string SecretDigest(std::string_view secret) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       nullptr, 0);
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

}  // namespace backend
