/*
 * Keeps one window, a start time and a count, per key in a map guarded by one mutex. Allow opens,
 * restarts and fills windows, while Refund and Forget let a caller correct the count once an
 * attempt's outcome is known. Expired windows stay in the map until their key is used again or a
 * full map forces a prune.
 */
#include "backend/core/RateLimiter.h"

namespace backend {

RateLimiter::RateLimiter(const Clock& clock, int limit, Timestamp windowSeconds, std::size_t maxKeys, WhenFull whenFull)
    : m_clock(clock),
      m_limit(limit),
      m_window(windowSeconds > 0 ? windowSeconds : 1),
      m_maxKeys(maxKeys),
      m_whenFull(whenFull) {}

bool RateLimiter::Allow(const std::string& key) {
    // A limit of zero or less turns the limiter off, and nothing is recorded.
    if (m_limit <= 0) {
        return true;
    }
    const Timestamp now = m_clock.Now();
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(key);
    if (it == m_windows.end()) {
        if (m_windows.size() >= m_maxKeys) {
            Prune(now);
        }
        if (m_windows.size() >= m_maxKeys) {
            return m_whenFull == WhenFull::Admit;
        }
        it = m_windows.emplace(key, Window{now, 0}).first;
    }
    Window& w = it->second;
    // With a limit of 2 and a window of 60, attempts at 100 and 110 pass, one at 120 is refused,
    // and one at 160 starts a new window.
    if (now - w.start >= m_window) {
        w = Window{now, 0};
    }
    // A refused attempt is not counted, so the count never passes the limit.
    if (w.count >= m_limit) {
        return false;
    }
    ++w.count;
    return true;
}

Timestamp RateLimiter::RetryAfter(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_windows.find(key);
    if (it == m_windows.end()) {
        return 0;
    }
    const Timestamp left = it->second.start + m_window - m_clock.Now();
    return left > 0 ? left : 0;
}

void RateLimiter::Refund(const std::string& key) {
    std::lock_guard lock(m_mutex);
    const auto it = m_windows.find(key);
    if (it != m_windows.end() && it->second.count > 0) {
        --it->second.count;
    }
}

void RateLimiter::Forget(const std::string& key) {
    std::lock_guard lock(m_mutex);
    m_windows.erase(key);
}

// The caller must hold m_mutex.
void RateLimiter::Prune(Timestamp now) {
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        it = now - it->second.start >= m_window ? m_windows.erase(it) : std::next(it);
    }
}

}  // namespace backend
