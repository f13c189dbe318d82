#include "engine/IntegratePositionStep.h"

#include "engine/ParticleBuffer.h"

void IntegratePositionStep::ApplyToGroup(ParticleBuffer& buffer) {
    const double h = dt;
    for (ParticleRecord& record : buffer.Records()) {
        // Every record, free and killed ones too, so that a particle born in a later sub-step
        // starts with an empty path.
        record.previousPosition = record.position;
        if (!IsLive(record) || IsFrozen(record)) continue;
        record.position += record.velocity * h;
    }
}
