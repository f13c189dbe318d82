#pragma once

#include "engine/RecordAction.h"

// Zeroes the acceleration of every record, whatever its state, at the start of each sub-step,
// so that the forces sum only this sub-step's contributions.
class ClearAccelerationStep : public RecordAction {
public:
    ClearAccelerationStep() { order = ActionOrder::kClearAcceleration; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;
};
