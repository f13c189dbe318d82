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
        for (uint32_t slot = 0; slot <= helpers; ++slot) {
            shares_[slot].next.store(static_cast<uint32_t>(uint64_t{count} * slot / (helpers + 1)), std::memory_order_relaxed);
            shares_[slot].end = static_cast<uint32_t>(uint64_t{count} * (slot + 1) / (helpers + 1));
        }
        helpers_ = helpers;
        open_ = true;
        ++job_;
    }
    for (uint32_t slot = 1; slot <= helpers; ++slot) wake_[slot].notify_one();
    TakeItems(0);
    // Every item is taken; close the job and wait for the workers still on theirs.
    std::unique_lock lock(mutex_);
    open_ = false;
    done_.wait(lock, [this] { return active_ == 0; });
}

void WorkerPool::Start() {
    stopping_ = false;
    workers_.reserve(threadCount_ - 1);
    shares_ = std::vector<Share>(threadCount_);
    wake_ = std::vector<std::condition_variable>(threadCount_);
    // A worker waits for a job after the present one: only this thread counts the jobs.
    for (uint32_t slot = 1; slot < threadCount_; ++slot)
        workers_.emplace_back([this, slot, seen = job_] { WorkerLoop(slot, seen); });
}

void WorkerPool::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    for (std::condition_variable& wake : wake_) wake.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

void WorkerPool::WorkerLoop(uint32_t slot, uint64_t seen) {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_[slot].wait(lock, [&] { return stopping_ || (open_ && job_ != seen && slot <= helpers_); });
            if (stopping_) return;
            seen = job_;
            ++active_;
        }
        TakeItems(slot);
        const std::lock_guard lock(mutex_);
        if (--active_ == 0 && !open_) done_.notify_one();
    }
}

void WorkerPool::TakeItems(uint32_t slot) {
    const uint32_t slots = helpers_ + 1;
    for (uint32_t k = 0; k < slots; ++k) {
        Share& share = shares_[(slot + k) % slots];
        for (uint32_t i = share.next.fetch_add(1, std::memory_order_relaxed); i < share.end;
             i = share.next.fetch_add(1, std::memory_order_relaxed))
            call_(context_, i);
    }
}
