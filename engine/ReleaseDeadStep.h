#pragma once

#include "engine/ParticleAction.h"

// Returns killed records (birth time -1, death time set) to the free state. The Simulation
// runs it once per Step, after the last sub-step, so that a killed particle never shows in a
// recorded frame and its record is free for the emitters of the next frame. Its links say
// which groups get their records back (the Recycler edits their weights).
class ReleaseDeadStep : public ParticleAction {
public:
    ReleaseDeadStep() { order = ActionOrder::kReleaseDead; }
    void ApplyToGroup(ParticleBuffer& buffer) override;
};
