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

    // Handing over: no worker is on a job now (the last Run waited for every one that joined),
    // and each bed's lock publishes the job to its worker.
    call_ = call;
    context_ = context;
    helpers_ = helpers;
    for (uint32_t slot = 0; slot <= helpers; ++slot) {
        shares_[slot].next.store(static_cast<uint32_t>(uint64_t{count} * slot / (helpers + 1)), std::memory_order_relaxed);
        shares_[slot].end = static_cast<uint32_t>(uint64_t{count} * (slot + 1) / (helpers + 1));
    }
    const uint64_t job = ++job_;
    openJob_.store(job);
    WakeBranches(0, job, helpers);
    TakeItems(0);

    // Closing: every item is taken; wait for the workers still on theirs. A worker counts
    // itself in before it looks whether the job is open, and the close comes before this
    // count, so one that finds the job open is counted here.
    openJob_.store(0);
    for (uint32_t active = active_.load(); active != 0; active = active_.load()) active_.wait(active);
}

void WorkerPool::Start() {
    shares_ = std::vector<Share>(threadCount_);
    beds_.clear();
    for (uint32_t slot = 0; slot < threadCount_; ++slot) beds_.push_back(std::make_unique<Bed>());
    workers_.reserve(threadCount_ - 1);
    for (uint32_t slot = 1; slot < threadCount_; ++slot) workers_.emplace_back([this, slot] { WorkerLoop(slot); });
}

void WorkerPool::Stop() {
    for (uint32_t slot = 1; slot < beds_.size(); ++slot) {
        Bed& bed = *beds_[slot];
        {
            const std::lock_guard lock(bed.mutex);
            bed.stopping = true;
        }
        bed.wake.notify_one();
    }
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    beds_.clear();
}

// A slot hands its branches the jobs in the order it takes them, so a bed's job only grows.
void WorkerPool::WakeBranches(uint32_t slot, uint64_t job, uint32_t helpers) {
    for (const uint32_t branch : {2 * slot + 1, 2 * slot + 2}) {
        if (branch > helpers) return;
        Bed& bed = *beds_[branch];
        {
            const std::lock_guard lock(bed.mutex);
            bed.job = job;
            bed.helpers = helpers;
        }
        bed.wake.notify_one();
    }
}

void WorkerPool::WorkerLoop(uint32_t slot) {
    Bed& bed = *beds_[slot];
    uint64_t seen = 0;
    for (;;) {
        uint32_t helpers = 0;
        {
            std::unique_lock lock(bed.mutex);
            bed.wake.wait(lock, [&] { return bed.stopping || bed.job != seen; });
            if (bed.stopping) return;
            seen = bed.job;
            helpers = bed.helpers;
        }
        WakeBranches(slot, seen, helpers);
        active_.fetch_add(1);
        if (openJob_.load() == seen) TakeItems(slot);
        if (active_.fetch_sub(1) == 1) active_.notify_one();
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
