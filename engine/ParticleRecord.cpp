/*
 * Each overload resets one of a particle's three parts, so freeing it fully takes all three calls.
 */
#include "engine/ParticleRecord.h"

void SetFreeState(ParticleRecord& record) {
    record.birthTime = kNoTime;
    record.deathTime = kNoTime;
    record.position = Vec3{};
    record.velocity = Vec3{};
    record.acceleration = Vec3{};
    // Must follow the zeroing of position, which it copies.
    record.previousPosition = record.position;
    record.flags &= ~kFrozenFlag;
    record.finalColor = kFreeParticleColor;
    record.baseColor = kFreeParticleColor;
    record.colorLayers.fill(0);
    record.chainLink = -1;
}

// Drops the contact pointer only; the buffer keeps the slot.
void SetFreeState(ParticleCollision& collision) { collision = ParticleCollision{}; }

void SetFreeState(ParticleDetails& details) { details = ParticleDetails{}; }
