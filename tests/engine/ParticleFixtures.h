#pragma once

#include <gtest/gtest.h>

#include "engine/ParticleBuffer.h"
#include "engine/ParticleRecord.h"

// A particle born at birthTime, as an emitter leaves the record; its details are left alone.
inline void MakeAlive(ParticleRecord& record, float birthTime, const Vec3& position, const Vec3& velocity) {
    record.birthTime = birthTime;
    record.deathTime = kNoTime;
    record.position = position;
    record.previousPosition = position;
    record.velocity = velocity;
}

// What the death controller leaves of a particle it kills.
inline void Kill(ParticleRecord& record, float deathTime) {
    record.birthTime = kNoTime;
    record.deathTime = deathTime;
}

// Every field of the record at index, of its collision and of its details away from its free-state value:
// frozen with two more flag bits, layers, a contact record.
inline void Scribble(ParticleBuffer& buffer, uint32_t index) {
    ParticleRecord& record = buffer.Records()[index];
    record.birthTime = 1.5f;
    record.deathTime = 2.5f;
    record.position = {4, 5, 6};
    record.velocity = {7, 8, 9};
    record.acceleration = {10, 11, 12};
    record.previousPosition = {13, 14, 15};
    record.flags = kFrozenFlag | 0x6u;
    record.finalColor = 0x11223344u;
    record.baseColor = 0x55667788u;
    record.colorLayers.fill(0x5a);
    record.chainLink = 7;
    ParticleCollision& collision = buffer.Collisions()[index];
    collision.collisionTime = 1.75f;
    collision.collisionColorDuration = 0.5f;
    buffer.ContactSlot(index) = {{1, 0, 0}, {0, 1, 0}, 0.5};
    collision.contact = &buffer.ContactSlot(index);
    ParticleDetails& details = buffer.Details()[index];
    details.birthPosition = {1, 2, 3};
    details.size = 3.0f;
    details.strandParameter = 0.25f;
    details.orientation = {0.0, 1.0, 0.0, 0.0};
}

// The free state of the record at index, its collision and its details, field by field; flags is checked
// by the caller (only bit 0 is cleared).
inline void ExpectFree(const ParticleBuffer& buffer, uint32_t index) {
    const ParticleRecord& record = buffer.Records()[index];
    EXPECT_TRUE(IsFree(record));
    EXPECT_EQ(record.position, Vec3{});
    EXPECT_EQ(record.velocity, Vec3{});
    EXPECT_EQ(record.acceleration, Vec3{});
    EXPECT_EQ(record.previousPosition, Vec3{});
    EXPECT_FALSE(IsFrozen(record));
    EXPECT_EQ(record.finalColor, kFreeParticleColor);
    EXPECT_EQ(record.baseColor, kFreeParticleColor);
    for (uint8_t byte : record.colorLayers) EXPECT_EQ(byte, 0);
    EXPECT_EQ(record.chainLink, -1);
    const ParticleCollision& collision = buffer.Collisions()[index];
    EXPECT_TRUE(IsNoTime(collision.collisionTime));
    EXPECT_EQ(collision.collisionColorDuration, 0.0f);
    EXPECT_EQ(collision.contact, nullptr);
    const ParticleDetails& details = buffer.Details()[index];
    EXPECT_EQ(details.birthPosition, Vec3{});
    EXPECT_EQ(details.size, 1.0f);
    EXPECT_EQ(details.strandParameter, 0.0f);
    EXPECT_EQ(details.orientation, Quaternion{});
}
