#pragma once

#include <cstdint>

#include "engine/ColorMixStep.h"
#include "engine/IntegratePositionStep.h"
#include "engine/IntegrateVelocityStep.h"
#include "engine/RecordAction.h"
#include "engine/ReleaseDeadStep.h"

// Two built-in steps that follow each other in a run as one pass over each block: each
// record gets the first step's work and then the second's, as from the two passes, but is
// loaded and tested once. The Simulation hands them to its block runner (BlockRunner::Fuse);
// they are never listed, and the steps they stand for keep their own FinishGroup.

// The velocity integration and then the position integration, each with its own step length.
class IntegrateMotionStep final : public RecordAction {
public:
    IntegrateMotionStep(const IntegrateVelocityStep& velocity, const IntegratePositionStep& position)
        : velocity_(velocity), position_(position) {}
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;

private:
    const IntegrateVelocityStep& velocity_;
    const IntegratePositionStep& position_;
};

// The colour mix and then the release of killed records, noted to the release step.
class MixAndReleaseStep final : public RecordAction {
public:
    explicit MixAndReleaseStep(ReleaseDeadStep& release) : release_(release) {}
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;

private:
    ReleaseDeadStep& release_;
};
