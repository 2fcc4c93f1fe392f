// The door's worker pool: every task runs once, one thread runs them in order, all threads take work side by
// side, and Join runs what is still queued, including what the queued tasks post.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "backend/http/WorkerPool.h"

namespace backend {
namespace {

TEST(WorkerPool, EveryTaskRunsOnceFromManyPosters) {
    constexpr int kPosters = 4;
    constexpr int kTasksEach = 2000;
    std::vector<std::atomic<int>> runs(kPosters * kTasksEach);
    {
        WorkerPool pool(3);
        std::vector<std::thread> posters;
        for (int p = 0; p < kPosters; ++p) {
            posters.emplace_back([&, p] {
                for (int i = 0; i < kTasksEach; ++i) {
                    pool.Post([&runs, index = p * kTasksEach + i] { ++runs[static_cast<std::size_t>(index)]; });
                }
            });
        }
        for (auto& poster : posters) {
            poster.join();
        }
        pool.Join();
        pool.Join();  // twice is harmless
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        ASSERT_EQ(runs[i].load(), 1) << "task " << i;
    }
}

TEST(WorkerPool, OneThreadRunsTasksInPostOrder) {
    std::vector<int> order;
    WorkerPool pool(1);
    for (int i = 0; i < 500; ++i) {
        pool.Post([&order, i] { order.push_back(i); });
    }
    pool.Join();
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    }
}

// Each task waits until all have started, so they finish only if every thread took one: a wake lost or given to
// a busy thread leaves them waiting out the bound. Checked before Join, which wakes every thread anyway.
TEST(WorkerPool, AllThreadsWorkSideBySide) {
    constexpr int kThreads = 6;
    for (int round = 0; round < 20; ++round) {
        std::mutex mutex;
        std::condition_variable changed;
        int started = 0;
        int metAll = 0;
        WorkerPool pool(kThreads);
        if (round % 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // every thread asleep before the posts
        }
        for (int i = 0; i < kThreads; ++i) {
            pool.Post([&] {
                std::unique_lock lock(mutex);
                ++started;
                changed.notify_all();
                if (changed.wait_for(lock, std::chrono::seconds(5), [&] { return started == kThreads; })) {
                    ++metAll;
                    changed.notify_all();
                }
            });
        }
        {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return metAll == kThreads; });
            ASSERT_EQ(metAll, kThreads) << "round " << round;
        }
        pool.Join();
    }
}

TEST(WorkerPool, JoinRunsWhatQueuedTasksPost) {
    std::atomic<int> ran{0};
    WorkerPool pool(2);
    for (int i = 0; i < 50; ++i) {
        pool.Post([&] {
            ++ran;
            pool.Post([&] { ++ran; });
        });
    }
    pool.Join();
    EXPECT_EQ(ran.load(), 100);
}

}  // namespace
}  // namespace backend
