#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ParticleAction.h"
#include "engine/WorkerPool.h"

class ParticleBuffer;

// Runs consecutive actions of a sub-step that work record by record as one run: over each
// group, block by block, every action of the run on a block before the next block, so that
// the block's records come from the cache for all actions but the first. Each record still
// meets the actions in their list order, and no action reads another record, so the result
// is that of running the actions one after the other. Without an action that draws random
// numbers the blocks are shared out over the worker pool.
class BlockRunner {
public:
    // 64 records (9 KiB) a block: a block stays in a core's first-level cache from the first
    // action of the run to the last (in runs on this machine, a quarter faster than 256 records,
    // which stay in the L2 cache only).
    static constexpr uint32_t kBlockRecords = 64;
    // A worker takes this many records at a time: few enough that the last items even out
    // the workers' shares, and that work gathered on a few records (a frame's births lie
    // together, on the records its deaths freed) is shared out too; enough that taking one
    // costs nothing beside its work. An item's records (36 KiB), collisions (4 KiB) and
    // details (16 KiB) are whole numbers of cache lines, and every array starts on a line
    // (see ParticleBuffer), so no two workers ever write to one line.
    static constexpr uint32_t kItemRecords = 4 * kBlockRecords;
    // Each thread of a run gets at least this many records of a group; below twice as many
    // the group runs on the calling thread alone, since waking a worker costs more than it
    // saves there.
    static constexpr uint32_t kLeastThreadRecords = 64 * kBlockRecords;

    // See WorkerPool::SetThreadCount.
    void SetThreadCount(uint32_t count) { pool_.SetThreadCount(count); }
    uint32_t ThreadCount() const { return pool_.ThreadCount(); }

    // Whether the action may join a run now (after SetTime): it works record by record, and
    // if it draws random numbers it reaches one group at most, so that its draws follow its
    // own order of groups.
    static bool Admits(const ParticleAction& action);
    // From now on, wherever `first` comes directly before `second` among the actions a run
    // applies to a group, the blocks get `both` instead: one action whose work on a record is
    // that of the two, one after the other. FinishGroup is still that of the two. All three
    // must outlive the runner.
    void Fuse(const ParticleAction& first, const ParticleAction& second, ParticleAction& both);
    // From now on, wherever `clearing` (which zeroes every record's acceleration and writes
    // nothing else) comes before an action that TakesOverClearing among the actions a run
    // applies to a group, with only actions that leave the accelerations alone between them,
    // the blocks get those between and then that action's ApplyToClearedRecords instead.
    // Each still finishes the group in its place. `clearing` must outlive the runner.
    void FuseClearing(const ParticleAction& clearing) { clearing_ = &clearing; }
    // Starts an empty run.
    void Begin();
    // Adds the action at the end of the run, when Admits holds and it does not draw random
    // numbers beside another action of the run that does (their draws would interleave);
    // false, leaving the run as it was, otherwise.
    bool Add(ParticleAction& action);
    bool Empty() const { return run_.empty(); }
    // Whether the run holds this action and no other.
    bool HoldsOnly(const ParticleAction& action) const { return run_.size() == 1 && run_.front() == &action; }
    // Runs the run over every group one of its actions reaches, then each action's
    // FinishGroup for that group. Allocates nothing once the lists have grown to the number
    // of actions and groups.
    void Run();

private:
    struct Fusion {
        const ParticleAction* first;
        const ParticleAction* second;
        ParticleAction* both;
    };
    // What a block gets: ApplyToRecords or ApplyToClearedRecords of an action.
    struct Stage {
        ParticleAction* action;
        void (ParticleAction::*work)(ParticleBuffer&, uint32_t, uint32_t);
    };

    void RunGroup(ParticleBuffer& buffer);
    static constexpr size_t kNoTaker = SIZE_MAX;
    // The index in applying_ of the action that takes over the clearing at clearingAt, or
    // kNoTaker.
    size_t ClearingTaker(size_t clearingAt) const;
    // stages_ := applying_ with every fused pair and every clearing taken over replaced.
    void FuseStages();
    void RunBlock(ParticleBuffer& buffer, uint32_t begin, uint32_t end) const;

    std::vector<ParticleAction*> run_;       // in list order
    bool drawing_ = false;                   // an action of the run draws random numbers
    std::vector<ParticleBuffer*> groups_;    // that the run reaches, scratch
    std::vector<ParticleAction*> applying_;  // the run's actions that reach one group, scratch
    std::vector<Stage> stages_;              // what a block of that group gets, scratch
    std::vector<Fusion> fusions_;
    const ParticleAction* clearing_ = nullptr;
    WorkerPool pool_;
};
