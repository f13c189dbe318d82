#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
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

    void Run(uint32_t count, uint32_t mostThreads, ItemCall call, void* context);
    void Start();
    void Stop();
    // Joins every open job after the one numbered seen, until stopped.
    void WorkerLoop(uint64_t seen);
    // Takes items of the present job until none is left.
    void TakeItems();

    uint32_t threadCount_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a new job, or stop
    std::condition_variable done_;  // the last worker left a closed job
    uint64_t job_ = 0;              // counts the jobs handed over
    bool stopping_ = false;
    // A worker joins the present job only while it is open, so that the caller waits for the
    // workers that took part and not for those the machine has not run yet.
    bool open_ = false;
    uint32_t active_ = 0;           // workers that joined the present job and have not left
    uint32_t joined_ = 0;           // workers that joined the present job
    uint32_t helpers_ = 0;          // the most workers the present job takes
    // The present job; set under the mutex before the workers are woken.
    ItemCall call_ = nullptr;
    void* context_ = nullptr;
    uint32_t count_ = 0;
    std::atomic<uint32_t> next_{0};  // the next item to take
};
