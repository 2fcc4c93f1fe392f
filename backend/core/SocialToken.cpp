/*
 * Checks and issues two-part tokens: the Base64 text of a JSON payload, a dot, then the Base64
 * HMAC-SHA-256 of that text. Verify splits at the dot, decodes both halves, recomputes the MAC
 * with the stored secret and parses the JSON only after the MACs match. Issue builds the same form
 * with the same Encode and Sign helpers, so a change to the format must be made in both
 * directions. Refusals share one error code and differ only in their message.
 */
#include "backend/core/SocialToken.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace backend {

namespace {

constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
constexpr std::size_t kMaxToken = 4096;

std::string Encode(const unsigned char* data, std::size_t size) {
    std::string out(sodium_base64_encoded_len(size, kVariant), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, kVariant);
    // The encoded length counts a terminating zero, which the string must not keep: 32 bytes give
    // 43 characters, so 44 are allotted and 43 stay.
    out.resize(out.find('\0'));
    return out;
}

bool Decode(std::string_view text, std::vector<unsigned char>& out) {
    out.resize(text.size());
    std::size_t length = 0;
    // With no end pointer passed, libsodium also fails when characters are left over after the
    // Base64 text.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, nullptr, kVariant) != 0) {
        return false;
    }
    out.resize(length);
    return true;
}

void Sign(std::string_view secret, std::string_view payload, unsigned char mac[crypto_auth_hmacsha256_BYTES]) {
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    crypto_auth_hmacsha256_final(&state, mac);
}

Error Refused(std::string message) {
    return Error::Make(ErrorCode::InvalidCredentials, std::move(message));
}

}  // namespace

SignedTokenVerifier::SignedTokenVerifier(std::string secret, std::string provider)
    : m_secret(std::move(secret)), m_provider(std::move(provider)) {
    if (m_secret.size() < 16) {
        throw std::invalid_argument("the social-token secret needs at least 16 bytes");
    }
    // A repeated sodium_init returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium failed to start");
    }
}

Result<SocialIdentity> SignedTokenVerifier::Verify(std::string_view token, Timestamp now) const {
    if (token.size() > kMaxToken) {
        return Refused("the access token is too long");
    }
    const auto dot = token.find('.');
    if (dot == std::string_view::npos) {
        return Refused("the access token is malformed");
    }
    const std::string_view payloadText = token.substr(0, dot);
    std::vector<unsigned char> payload, mac;
    if (!Decode(payloadText, payload) || !Decode(token.substr(dot + 1), mac) ||
        mac.size() != crypto_auth_hmacsha256_BYTES) {
        return Refused("the access token is malformed");
    }
    unsigned char expected[crypto_auth_hmacsha256_BYTES];
    // The MAC covers the encoded text, not the decoded bytes; Issue signs the same form.
    Sign(m_secret, payloadText, expected);
    // Compares in constant time and needs equal lengths, which the size check above ensures.
    if (sodium_memcmp(expected, mac.data(), sizeof expected) != 0) {
        return Refused("the access token is not valid");
    }

    // With exceptions turned off, bad JSON gives a discarded value, which is_object then rejects.
    const auto body = nlohmann::json::parse(payload.begin(), payload.end(), nullptr, false);
    if (!body.is_object() || !body.contains("sub") || !body["sub"].is_string() || !body.contains("exp") ||
        !body["exp"].is_number_integer()) {
        return Refused("the access token is malformed");
    }
    const std::string subject = body["sub"].get<std::string>();
    if (subject.empty() || subject.size() > 128) {
        return Refused("the access token is malformed");
    }
    // A token is already expired in its own last second: exp 100 passes at 99 and is refused at
    // 100.
    if (body["exp"].get<Timestamp>() <= now) {
        return Refused("the access token has expired");
    }
    return SocialIdentity{m_provider, subject};
}

std::string SignedTokenVerifier::Issue(std::string_view secret, std::string_view subject, Timestamp expires) {
    const std::string payload = nlohmann::json{{"sub", subject}, {"exp", expires}}.dump();
    const std::string payloadText = Encode(reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    Sign(secret, payloadText, mac);
    return payloadText + "." + Encode(mac, sizeof mac);
}

}  // namespace backend
