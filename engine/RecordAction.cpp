/*
 * Runs a record action's two phases over one whole buffer.
 */
#include "engine/RecordAction.h"

#include "engine/ParticleBuffer.h"

void RecordAction::ApplyToGroup(ParticleBuffer& buffer) {
    ApplyToRecords(buffer, 0, buffer.Count());
    FinishGroup(buffer);
}
