#include "engine/ReleaseDeadStep.h"

#include "engine/ParticleBuffer.h"

void ReleaseDeadStep::ApplyToGroup(ParticleBuffer& buffer) {
    for (ParticleRecord& record : buffer.Records())
        if (IsKilled(record)) SetFreeState(record);
}
