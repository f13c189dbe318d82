#include "engine/WorkerPool.h"

#include <algorithm>

namespace {

uint32_t MachineCores() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace

WorkerPool::WorkerPool() : threadCount_(MachineCores()) {}

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::SetThreadCount(uint32_t count) {
    Stop();
    threadCount_ = count == 0 ? MachineCores() : count;
}

void WorkerPool::Run(uint32_t count, uint32_t mostThreads, ItemCall call, void* context) {
    const uint32_t threads = mostThreads == 0 ? threadCount_ : std::min(mostThreads, threadCount_);
    if (threads <= 1 || count <= 1) {
        for (uint32_t i = 0; i < count; ++i) call(context, i);
        return;
    }
    if (workers_.empty()) Start();
    const uint32_t helpers = std::min({count - 1, threads - 1, static_cast<uint32_t>(workers_.size())});
    {
        // No worker is on a job now: the last Run waited for every one that joined.
        const std::lock_guard lock(mutex_);
        call_ = call;
        context_ = context;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        helpers_ = helpers;
        joined_ = 0;
        open_ = true;
        ++job_;
    }
    for (uint32_t i = 0; i < helpers; ++i) wake_.notify_one();
    TakeItems();
    // Every item is taken; close the job and wait for the workers still on theirs.
    std::unique_lock lock(mutex_);
    open_ = false;
    done_.wait(lock, [this] { return active_ == 0; });
}

void WorkerPool::Start() {
    stopping_ = false;
    workers_.reserve(threadCount_ - 1);
    // A worker waits for a job after the present one: only this thread counts the jobs.
    for (uint32_t i = 1; i < threadCount_; ++i) workers_.emplace_back([this, seen = job_] { WorkerLoop(seen); });
}

void WorkerPool::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

void WorkerPool::WorkerLoop(uint64_t seen) {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || (open_ && job_ != seen && joined_ < helpers_); });
            if (stopping_) return;
            seen = job_;
            ++joined_;
            ++active_;
        }
        TakeItems();
        const std::lock_guard lock(mutex_);
        if (--active_ == 0 && !open_) done_.notify_one();
    }
}

void WorkerPool::TakeItems() {
    for (uint32_t i = next_.fetch_add(1, std::memory_order_relaxed); i < count_;
         i = next_.fetch_add(1, std::memory_order_relaxed))
        call_(context_, i);
}
