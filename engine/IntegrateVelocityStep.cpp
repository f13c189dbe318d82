#include "engine/IntegrateVelocityStep.h"

#include "engine/ParticleBuffer.h"

void IntegrateVelocityStep::ApplyToGroup(ParticleBuffer& buffer) {
    const double h = dt;
    for (ParticleRecord& record : buffer.Records()) {
        if (!IsLive(record) || IsFrozen(record)) continue;
        record.velocity += record.acceleration * h;
    }
}
