/*
 * Runs the velocity half of the Euler step over records begin up to, not including, end.
 */
#include "engine/IntegrateVelocityStep.h"

#include "engine/ParticleBuffer.h"

void IntegrateVelocityStep::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    ParticleRecord* records = buffer.Records().data();
    const double h = dt;
    for (uint32_t i = begin; i < end; ++i) IntegrateRecord(records[i], h);
}
