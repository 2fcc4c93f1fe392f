#pragma once
// Paces a server's passes on the steady clock: WaitForNext sleeps until one period after the last pass began,
// so messages gather for at most a period; a pass that ran over is followed by the next at once.
#include <chrono>
#include <thread>

namespace relay {

class PassTimer {
public:
    explicit PassTimer(double periodSeconds)
        : m_period(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(periodSeconds))),
          m_next(std::chrono::steady_clock::now()) {}

    void WaitForNext() {
        m_next += m_period;
        const auto now = std::chrono::steady_clock::now();
        if (m_next <= now) {
            m_next = now;
            return;
        }
        std::this_thread::sleep_until(m_next);
    }

private:
    std::chrono::steady_clock::duration m_period;
    std::chrono::steady_clock::time_point m_next;
};

}  // namespace relay
