/*
 * Zeroes one field of records in [begin, end) and touches no others, so disjoint ranges stay
 * independent.
 */
#include "engine/ClearAccelerationStep.h"

#include "engine/ParticleBuffer.h"

void ClearAccelerationStep::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    ParticleRecord* records = buffer.Records().data();
    for (uint32_t i = begin; i < end; ++i) records[i].acceleration = Vec3{};
}
