#pragma once
// Counts attempts per key in fixed windows of time. Memory is bounded: past maxKeys live keys, new keys are
// refused until old windows run out (failing closed under a flood of addresses), or, for a limiter that another
// one backs up, let through uncounted.
#include <mutex>
#include <string>
#include <unordered_map>

#include "backend/core/Clock.h"

namespace backend {

class RateLimiter {
public:
    enum class WhenFull { Refuse, Admit };
    RateLimiter(const Clock& clock, int limit, Timestamp windowSeconds, std::size_t maxKeys = 100'000,
                WhenFull whenFull = WhenFull::Refuse);

    // Counts one attempt for key; false when the key is over its limit in the current window.
    bool Allow(const std::string& key);
    // Seconds until key's window ends (0 when it has none).
    Timestamp RetryAfter(const std::string& key) const;
    // Takes back one counted attempt of the current window.
    void Refund(const std::string& key);
    // Forgets key's window and its count.
    void Forget(const std::string& key);

private:
    struct Window {
        Timestamp start = 0;
        int count = 0;
    };
    void Prune(Timestamp now);

    const Clock& m_clock;
    int m_limit;
    Timestamp m_window;
    std::size_t m_maxKeys;
    WhenFull m_whenFull;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Window> m_windows;
};

}  // namespace backend
