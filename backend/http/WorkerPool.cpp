/*
 * Threads share one task queue and one list of sleepers, both guarded by m_mutex. Post queues a
 * task and wakes at most one sleeper, while Work empties the queue before it looks at m_stopping,
 * so Join ends a thread only once it finds nothing queued.
 */
#include "backend/http/WorkerPool.h"

#include <algorithm>
#include <utility>

namespace backend {

WorkerPool::WorkerPool(std::size_t threads) {
    // Zero threads becomes one, since tasks posted to a pool without threads would never run.
    for (std::size_t i = 0; i < std::max<std::size_t>(1, threads); ++i) {
        m_threads.emplace_back([this] { Work(); });
    }
}

WorkerPool::~WorkerPool() {
    Join();
}

void WorkerPool::Post(std::function<void()> task) {
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
    if (!m_sleeping.empty()) {
        Sleeper* sleeper = m_sleeping.back();
        m_sleeping.pop_back();
        // The waker sets the flag and takes the sleeper off the list together, so a spurious
        // wake-up goes back to waiting and never lists itself twice.
        sleeper->woken = true;
        // Under the lock: once it is unlocked the sleeper may run, finish and be gone.
        sleeper->wake.notify_one();
    }
}

void WorkerPool::Join() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (Sleeper* sleeper : m_sleeping) {
            sleeper->woken = true;
            sleeper->wake.notify_one();
        }
        m_sleeping.clear();
    }
    for (std::thread& thread : m_threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void WorkerPool::Work() {
    Sleeper self;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_tasks.empty()) {
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            // Unlocked so that other threads can take tasks meanwhile and the task itself may call
            // Post.
            lock.unlock();
            task();
            task = nullptr;  // what it holds goes here, outside the lock
            lock.lock();
            continue;
        }
        if (m_stopping) {
            return;
        }
        self.woken = false;
        m_sleeping.push_back(&self);
        self.wake.wait(lock, [&] { return self.woken; });
    }
}

}  // namespace backend
