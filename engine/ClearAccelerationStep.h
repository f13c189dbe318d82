#pragma once

#include "engine/ParticleAction.h"

// Zeroes the acceleration of every record, whatever its state, at the start of each sub-step,
// so that the forces sum only this sub-step's contributions.
class ClearAccelerationStep : public ParticleAction {
public:
    ClearAccelerationStep() { order = ActionOrder::kClearAcceleration; }
    void ApplyToGroup(ParticleBuffer& buffer) override;
};
