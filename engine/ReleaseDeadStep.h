#pragma once

#include <cstdint>
#include <limits>

#include "engine/ParticleBuffer.h"
#include "engine/RecordAction.h"

// Returns killed records (birth time -1, death time set) to the free state. The Simulation
// runs it once per Step, after the last sub-step, so that a killed particle never shows in a
// recorded frame and its record is free for the emitters of the next frame. Its links say
// which groups get their records back (the Recycler edits their weights).
class ReleaseDeadStep : public RecordAction {
public:
    static constexpr uint32_t kNoneFreed = std::numeric_limits<uint32_t>::max();

    ReleaseDeadStep() { order = ActionOrder::kReleaseDead; }
    // Frees the killed records of the range and notes the lowest freed index.
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;
    // Tells the buffer the lowest index freed in it (NoteFreed).
    void FinishGroup(ParticleBuffer& buffer) override;

    // The work on one record, the buffer's record at index: frees it when it is killed; true
    // when it did. The caller reads the record through its own pointer to the records, which
    // freeing one never moves: read through the buffer, the records' address was loaded again
    // for every record, as the freeing (out of line) might have changed it.
    static bool ReleaseRecord(ParticleBuffer& buffer, const ParticleRecord& record, uint32_t index) {
        if (!IsKilled(record)) return false;
        buffer.SetFree(index);
        return true;
    }
    // Notes the lowest index that the work on a range freed, kNoneFreed for none, for
    // FinishGroup; from any thread.
    void NoteLowestFreed(uint32_t lowest);

private:
    // Lowered from any thread through an atomic reference; FinishGroup reads and resets it.
    uint32_t lowestFreed_ = kNoneFreed;
};
