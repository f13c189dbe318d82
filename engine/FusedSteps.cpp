/*
 * Walks a block once, calling two steps' per-record functions in turn on each record.
 */
#include "engine/FusedSteps.h"

#include <algorithm>

#include "engine/ParticleBuffer.h"

void IntegrateMotionStep::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    ParticleRecord* records = buffer.Records().data();
    const double velocityStep = velocity_.dt;
    const double positionStep = position_.dt;
    for (uint32_t i = begin; i < end; ++i) {
        // Velocity goes first, so the position step gets the record as the velocity step left it.
        IntegrateVelocityStep::IntegrateRecord(records[i], velocityStep);
        IntegratePositionStep::IntegrateRecord(records[i], positionStep);
    }
}

void MixAndReleaseStep::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    ParticleRecord* records = buffer.Records().data();
    // The minimum relies on kNoneFreed exceeding every index: freeing 12 and 15 notes 12.
    uint32_t lowest = ReleaseDeadStep::kNoneFreed;
    for (uint32_t i = begin; i < end; ++i) {
        ColorMixStep::MixRecord(records[i]);
        if (ReleaseDeadStep::ReleaseRecord(buffer, records[i], i)) lowest = std::min(lowest, i);
    }
    release_.NoteLowestFreed(lowest);
}
