#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Threads that share the items of one job with the thread that hands the job over. The
// workers start with the first job that can use them and sleep between jobs; they stop when
// the count changes or the pool goes.
class WorkerPool {
public:
    // As many threads as the machine has cores.
    WorkerPool();
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads a job runs on, the caller's included; 0 means one per core. With 1 every
    // job runs on the caller alone, in item order.
    void SetThreadCount(uint32_t count);
    uint32_t ThreadCount() const { return threadCount_; }

    // Calls task(i) once for every i in [0, count), spread over at most mostThreads of the
    // threads (the caller's included; 0 or more than ThreadCount() means all) in no set
    // order, and returns once every call has returned. The task must allow calls from
    // several threads at once; it is not kept past the call.
    template <class Task>
    void ForEach(uint32_t count, Task& task, uint32_t mostThreads = 0) {
        Run(count, mostThreads, [](void* context, uint32_t i) { (*static_cast<Task*>(context))(i); }, &task);
    }

private:
    using ItemCall = void (*)(void* context, uint32_t item);

    // A worker's own bed: it sleeps on its own lock, so that the workers a job wakes do not
    // queue for one lock to get up.
    struct Bed {
        std::mutex mutex;
        std::condition_variable wake;
        uint64_t job = 0;      // the newest job handed to this worker
        uint32_t helpers = 0;  // the workers that job takes
        bool stopping = false;
    };
    // A share of the present job's items: slot s (the caller 0, worker w slot w) starts on
    // the s-th of equal runs of items, so that a thread meets the same records job after job
    // and finds them in its own cache; a thread done with its share takes from the others.
    struct alignas(64) Share {
        std::atomic<uint32_t> next{0};
        uint32_t end = 0;
    };

    void Run(uint32_t count, uint32_t mostThreads, ItemCall call, void* context);
    void Start();
    void Stop();
    // Joins every job handed to the slot, until stopped.
    void WorkerLoop(uint32_t slot);
    // Hands the job to the slots below this one in a tree of two branches a slot, so that
    // waking the helpers takes a few rounds instead of one long round on the caller.
    void WakeBranches(uint32_t slot, uint64_t job, uint32_t helpers);
    // Takes the items of the slot's share, then those left in the other shares, until none is
    // left.
    void TakeItems(uint32_t slot);

    uint32_t threadCount_;
    std::vector<std::thread> workers_;
    std::vector<std::unique_ptr<Bed>> beds_;  // per slot; 0, the caller's, unused
    uint64_t job_ = 0;                       // counts the jobs handed over
    // The present job's number while it is open, else 0. A worker joins a job only while it
    // is open, so that the caller waits for the workers that took part and not for those the
    // machine has not run yet.
    std::atomic<uint64_t> openJob_{0};
    std::atomic<uint32_t> active_{0};  // workers that joined a job and have not left
    // The present job; set before the workers are woken.
    uint32_t helpers_ = 0;  // the workers it takes: slots 1 to helpers_
    ItemCall call_ = nullptr;
    void* context_ = nullptr;
    std::vector<Share> shares_;  // one per thread; the first helpers_ + 1 in use
};
