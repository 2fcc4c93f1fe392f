#pragma once
// A fixed set of threads that run posted tasks in the order posted. A thread that runs out of work waits on a
// condition of its own, and the one that went idle last is woken first: a light load stays on the few threads
// whose caches (and SQLite connections) are warm, and only a heavy one spreads over all of them. Woken in turn,
// every request met a thread that had slept longest, and the door spent more on waking threads than on its work.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace backend {

class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Tasks must not throw.
    void Post(std::function<void()> task);
    // Runs every task posted before and during the call, then ends the threads. Safe to call twice.
    void Join();

private:
    struct Sleeper {
        std::condition_variable wake;
        bool woken = false;
    };

    void Work();

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_tasks;
    std::vector<Sleeper*> m_sleeping;  // the last to fall asleep at the back
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace backend
