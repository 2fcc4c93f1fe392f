#pragma once
// A token bucket per peer: a steady rate with a burst allowance. Shared by the relay and the chat service.
#include <algorithm>

namespace relay {

class RateLimiter {
public:
    RateLimiter(double perSecond, double burst, double now)
        : m_rate(perSecond), m_burst(burst), m_tokens(burst), m_last(now) {}

    // Takes one message's token; false when the peer is over its rate.
    bool Take(double now) {
        m_tokens = std::min(m_burst, m_tokens + std::max(0.0, now - m_last) * m_rate);
        m_last = now;
        if (m_tokens < 1) {
            return false;
        }
        m_tokens -= 1;
        return true;
    }

private:
    double m_rate, m_burst, m_tokens, m_last;
};

}  // namespace relay
