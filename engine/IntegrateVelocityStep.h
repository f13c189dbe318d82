#pragma once

#include "engine/ParticleRecord.h"
#include "engine/RecordAction.h"

// velocity += acceleration x dt for live records that are not frozen: the first half of the
// semi-implicit Euler step, after the forces have summed the acceleration.
class IntegrateVelocityStep : public RecordAction {
public:
    IntegrateVelocityStep() { order = ActionOrder::kIntegrateVelocity; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;

    // The work on one record, with the step length h (seconds).
    static void IntegrateRecord(ParticleRecord& record, double h) {
        if (!IsLive(record) || IsFrozen(record)) return;
        record.velocity += record.acceleration * h;
    }
};
