#include "engine/ClearAccelerationStep.h"

#include "engine/ParticleBuffer.h"

void ClearAccelerationStep::ApplyToGroup(ParticleBuffer& buffer) {
    for (ParticleRecord& record : buffer.Records()) record.acceleration = Vec3{};
}
