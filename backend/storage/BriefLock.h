#pragma once
// A mutex for critical sections of some microseconds, such as one SQLite transaction: a waiter spins a short
// while before it sleeps. Sleeping and waking cost more than such a wait, and with many waiters the database sat
// idle between transactions while the next one woke up.
#include <chrono>
#include <mutex>

namespace backend::storage {

class BriefLock {
public:
    void lock() {
        const auto until = std::chrono::steady_clock::now() + kSpin;
        while (!m_mutex.try_lock()) {
            if (std::chrono::steady_clock::now() >= until) {
                m_mutex.lock();
                return;
            }
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    }
    bool try_lock() {
        return m_mutex.try_lock();
    }
    void unlock() {
        m_mutex.unlock();
    }

private:
    static constexpr std::chrono::microseconds kSpin{50};
    std::mutex m_mutex;
};

}  // namespace backend::storage
