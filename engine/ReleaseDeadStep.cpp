#include "engine/ReleaseDeadStep.h"

#include "engine/ParticleBuffer.h"

void ReleaseDeadStep::ApplyToGroup(ParticleBuffer& buffer) {
    const std::span<ParticleRecord> records = buffer.Records();
    for (uint32_t i = 0; i < records.size(); ++i) {
        if (!IsKilled(records[i])) continue;
        SetFreeState(records[i]);
        buffer.NoteFreed(i);
    }
}
