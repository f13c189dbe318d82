#pragma once

#include "engine/ParticleRecord.h"
#include "engine/RecordAction.h"

// Keeps every record's position as its previous position, then position += velocity x dt for
// live records that are not frozen: the second half of the semi-implicit Euler step, with the
// velocity just integrated. Collision then tests the path from the previous position.
class IntegratePositionStep : public RecordAction {
public:
    IntegratePositionStep() { order = ActionOrder::kIntegratePosition; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;

    // The work on one record, with the step length h (seconds).
    static void IntegrateRecord(ParticleRecord& record, double h) {
        // Every record, free and killed ones too, so that a particle born in a later sub-step
        // starts with an empty path.
        record.previousPosition = record.position;
        if (!IsLive(record) || IsFrozen(record)) return;
        record.position += record.velocity * h;
    }
};
