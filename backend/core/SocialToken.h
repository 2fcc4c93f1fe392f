#pragma once
// Social sign-in: the access token a social network gives the client is checked by a pluggable verifier.
// The shipped one accepts tokens signed (HMAC-SHA-256) with a secret shared with the token issuer.
#include <memory>
#include <string>
#include <string_view>

#include "backend/api/Result.h"
#include "backend/api/Types.h"

namespace backend {

struct SocialIdentity {
    std::string provider;
    std::string subject;  // the user's stable id at the provider
};

class SocialTokenVerifier {
public:
    virtual ~SocialTokenVerifier() = default;
    virtual Result<SocialIdentity> Verify(std::string_view token, Timestamp now) const = 0;
};

// Token: "<payload>.<signature>", both unpadded URL-safe Base64; payload is {"sub": text, "exp": unix seconds}.
class SignedTokenVerifier final : public SocialTokenVerifier {
public:
    // secret: at least 16 bytes; throws std::invalid_argument otherwise.
    explicit SignedTokenVerifier(std::string secret, std::string provider = "signed");
    Result<SocialIdentity> Verify(std::string_view token, Timestamp now) const override;

    // What the issuer (a social network stand-in, or a test) hands out.
    static std::string Issue(std::string_view secret, std::string_view subject, Timestamp expires);

private:
    std::string m_secret;
    std::string m_provider;
};

}  // namespace backend
