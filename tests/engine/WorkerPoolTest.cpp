#include "engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every item of every job is called exactly once, whatever the thread count and however the
// item count compares with it; 0 threads is one per core.
TEST(WorkerPoolTest, EveryItemOfEveryJobRunsOnce) {
    const struct {
        uint32_t threads;
        uint32_t items;
    } cases[] = {{1, 0}, {1, 7}, {2, 1}, {4, 3}, {4, 1000}, {0, 1}, {0, 257}};
    for (const auto& c : cases) {
        SCOPED_TRACE("threads " + std::to_string(c.threads) + ", items " + std::to_string(c.items));
        WorkerPool pool;
        pool.SetThreadCount(c.threads);
        for (int job = 0; job < 20; ++job) {
            std::vector<std::atomic<uint32_t>> calls(c.items);
            auto task = [&](uint32_t item) { calls[item].fetch_add(1, std::memory_order_relaxed); };
            pool.ForEach(c.items, task);
            for (uint32_t i = 0; i < c.items; ++i) ASSERT_EQ(calls[i].load(), 1u) << "job " << job << ", item " << i;
        }
    }
}

// A job capped at n threads runs on n of them at most, the caller's included, however many
// items it has; every item still runs once.
TEST(WorkerPoolTest, AJobRunsOnNoMoreThreadsThanItsCap) {
    WorkerPool pool;
    pool.SetThreadCount(4);
    for (const uint32_t cap : {1u, 2u, 3u}) {
        SCOPED_TRACE("cap " + std::to_string(cap));
        for (int job = 0; job < 20; ++job) {
            std::mutex mutex;
            std::set<std::thread::id> threads;
            uint32_t calls = 0;
            auto task = [&](uint32_t) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                const std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
                ++calls;
            };
            pool.ForEach(64, task, cap);
            ASSERT_LE(threads.size(), cap) << "job " << job;
            ASSERT_EQ(calls, 64u) << "job " << job;
        }
    }
}

// The workers help with every job, also after the thread count changed: the thread on item 0
// holds it until another thread has run an item, which fails the job after a few seconds
// when nobody helps.
TEST(WorkerPoolTest, TheWorkersHelpWithEveryJobAndAfterACountChange) {
    WorkerPool pool;
    for (const uint32_t count : {4u, 2u}) {
        pool.SetThreadCount(count);
        for (int job = 0; job < 5; ++job) {
            SCOPED_TRACE("threads " + std::to_string(count) + ", job " + std::to_string(job));
            std::mutex mutex;
            std::set<std::thread::id> threads;
            bool helped = false;
            auto task = [&](uint32_t item) {
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                for (;;) {
                    {
                        const std::lock_guard lock(mutex);
                        threads.insert(std::this_thread::get_id());
                        if (item != 0 || threads.size() > 1) {
                            helped = helped || threads.size() > 1;
                            return;
                        }
                    }
                    if (std::chrono::steady_clock::now() > giveUp) return;
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                }
            };
            pool.ForEach(64, task);
            ASSERT_TRUE(helped);
        }
    }
}

TEST(WorkerPoolTest, OneThreadRunsTheItemsInOrderOnTheCaller) {
    WorkerPool pool;
    pool.SetThreadCount(1);
    std::vector<uint32_t> order;
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    auto task = [&](uint32_t item) {
        order.push_back(item);
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
    };
    pool.ForEach(5, task);
    EXPECT_EQ(order, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(elsewhere);
}

TEST(WorkerPoolTest, ZeroThreadsMeansOnePerCoreAndTheCountCanChange) {
    WorkerPool pool;
    EXPECT_EQ(pool.ThreadCount(), std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<uint32_t> sum{0};
    auto task = [&](uint32_t item) { sum += item; };
    pool.SetThreadCount(3);
    pool.ForEach(100, task);
    EXPECT_EQ(pool.ThreadCount(), 3u);
    pool.SetThreadCount(0);
    pool.ForEach(100, task);
    EXPECT_EQ(pool.ThreadCount(), std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(sum.load(), 2u * 4950u);
}

}  // namespace
