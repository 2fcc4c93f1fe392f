#pragma once
// Sign-in throttling that a stranger cannot turn against a player. Every attempt counts as a failure until it
// succeeds, so attempts made at the same time cannot overrun the limits. Failures slow an account's sign-ins only
// from the addresses that failed; all of an account's failures together stay under a higher ceiling; and one
// address's attempts of any outcome (any account, new ones included) are bounded too.
#include <string>

#include "backend/core/Clock.h"
#include "backend/core/RateLimiter.h"

namespace backend {

struct Limits;

class SignInThrottle {
public:
    SignInThrottle(const Clock& clock, const Limits& limits);

    // Counts an attempt on accountKey ("email:...", "device:...") from clientAddress (empty in-process); throws
    // the RateLimited failure, with its wait, when a limit is reached.
    void Begin(const std::string& accountKey, const std::string& clientAddress);
    // The attempt begun with these keys had the right credentials: it was no failure, and the earlier failures
    // from this address no longer slow this account.
    void Succeeded(const std::string& accountKey, const std::string& clientAddress);
    // Counts an attempt of any outcome from clientAddress alone (registrations, social sign-ins).
    void CountAddress(const std::string& clientAddress);

private:
    static std::string PairKey(const std::string& accountKey, const std::string& clientAddress);

    RateLimiter m_failuresPerAccountAddress;
    RateLimiter m_failuresPerAccount;
    RateLimiter m_attemptsPerAddress;
};

}  // namespace backend
