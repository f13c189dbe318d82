#include "engine/IntegratePositionStep.h"

#include "engine/ParticleBuffer.h"

void IntegratePositionStep::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    ParticleRecord* records = buffer.Records().data();
    const double h = dt;
    for (uint32_t i = begin; i < end; ++i) {
        ParticleRecord& record = records[i];
        // Every record, free and killed ones too, so that a particle born in a later sub-step
        // starts with an empty path.
        record.previousPosition = record.position;
        if (!IsLive(record) || IsFrozen(record)) continue;
        record.position += record.velocity * h;
    }
}
