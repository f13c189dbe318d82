#pragma once

#include "engine/RecordAction.h"

// velocity += acceleration x dt for live records that are not frozen: the first half of the
// semi-implicit Euler step, after the forces have summed the acceleration.
class IntegrateVelocityStep : public RecordAction {
public:
    IntegrateVelocityStep() { order = ActionOrder::kIntegrateVelocity; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;
};
