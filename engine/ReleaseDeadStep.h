#pragma once

#include <cstdint>
#include <limits>

#include "engine/RecordAction.h"

// Returns killed records (birth time -1, death time set) to the free state. The Simulation
// runs it once per Step, after the last sub-step, so that a killed particle never shows in a
// recorded frame and its record is free for the emitters of the next frame. Its links say
// which groups get their records back (the Recycler edits their weights).
class ReleaseDeadStep : public RecordAction {
public:
    ReleaseDeadStep() { order = ActionOrder::kReleaseDead; }
    // Frees the killed records of the range and notes the lowest freed index.
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;
    // Tells the buffer the lowest index freed in it (NoteFreed).
    void FinishGroup(ParticleBuffer& buffer) override;

private:
    static constexpr uint32_t kNoneFreed = std::numeric_limits<uint32_t>::max();
    // Lowered from any thread through an atomic reference; FinishGroup reads and resets it.
    uint32_t lowestFreed_ = kNoneFreed;
};
