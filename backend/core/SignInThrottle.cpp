/*
 * Combines three limiters, keyed by account and address, by account, and by address. Begin charges
 * an attempt before the credentials are checked, and Succeeded takes the charge back afterwards,
 * so a caller must pass both the same keys. An attempt never followed by Succeeded stays counted
 * as a failure.
 */
#include "backend/core/SignInThrottle.h"

#include <algorithm>

#include "backend/core/ServiceContext.h"
#include "backend/core/Settings.h"

namespace backend {

namespace {

[[noreturn]] void Refuse(Timestamp wait) {
    // The wait can be 0, when a full limiter refused a key that has no window or the window ended
    // in the meantime, so at least one second is reported.
    Fail(ErrorCode::RateLimited, "too many sign-in attempts; wait and try again",
         {{"RetryAfterSeconds", {std::to_string(std::max<Timestamp>(wait, 1))}}});
}

constexpr std::size_t kMaxPairs = 100'000;

std::string AddressKey(const std::string& clientAddress) {
    return "addr:" + clientAddress;
}

}  // namespace

SignInThrottle::SignInThrottle(const Clock& clock, const Limits& limits)
    // Full of pairs (a spray from very many addresses), a new pair passes: the account's ceiling still counts
    // its failures, and refusing would lock every player out.
    : m_failuresPerAccountAddress(clock, limits.signInFailuresPerAccountAddress, limits.signInWindowSeconds, kMaxPairs,
                                  RateLimiter::WhenFull::Admit),
      m_failuresPerAccount(clock, limits.signInFailuresPerAccount, limits.signInWindowSeconds),
      m_attemptsPerAddress(clock, limits.signInsPerAddress, limits.signInWindowSeconds) {}

std::string SignInThrottle::PairKey(const std::string& accountKey, const std::string& clientAddress) {
    return accountKey + "\n" + clientAddress;
}

void SignInThrottle::CountAddress(const std::string& clientAddress) {
    // An empty address, as in-process callers have, is not limited here; otherwise those callers
    // would all share one count.
    if (!clientAddress.empty() && !m_attemptsPerAddress.Allow(AddressKey(clientAddress))) {
        Refuse(m_attemptsPerAddress.RetryAfter(AddressKey(clientAddress)));
    }
}

void SignInThrottle::Begin(const std::string& accountKey, const std::string& clientAddress) {
    CountAddress(clientAddress);
    const std::string pair = PairKey(accountKey, clientAddress);
    if (!m_failuresPerAccountAddress.Allow(pair)) {
        Refuse(m_failuresPerAccountAddress.RetryAfter(pair));
    }
    if (!m_failuresPerAccount.Allow(accountKey)) {
        // The account's ceiling refused this attempt, so the charge just made to the pair is
        // returned; the address count stays.
        m_failuresPerAccountAddress.Refund(pair);
        Refuse(m_failuresPerAccount.RetryAfter(accountKey));
    }
}

void SignInThrottle::Succeeded(const std::string& accountKey, const std::string& clientAddress) {
    m_failuresPerAccountAddress.Forget(PairKey(accountKey, clientAddress));
    // Only this attempt is taken back: an account count of 7 becomes 6, and failures from other
    // addresses still count towards the ceiling.
    m_failuresPerAccount.Refund(accountKey);
}

}  // namespace backend
