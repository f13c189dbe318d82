#pragma once

#include "engine/ParticleAction.h"

// velocity += acceleration x dt for live records that are not frozen: the first half of the
// semi-implicit Euler step, after the forces have summed the acceleration.
class IntegrateVelocityStep : public ParticleAction {
public:
    IntegrateVelocityStep() { order = ActionOrder::kIntegrateVelocity; }
    void ApplyToGroup(ParticleBuffer& buffer) override;
};
