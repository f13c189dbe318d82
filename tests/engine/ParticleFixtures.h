#pragma once

#include <gtest/gtest.h>

#include "engine/ParticleRecord.h"

// A particle born at birthTime, as an emitter leaves it.
inline void MakeAlive(ParticleRecord& record, float birthTime, const Vec3& position, const Vec3& velocity) {
    record.birthTime = birthTime;
    record.deathTime = kNoTime;
    record.birthPosition = position;
    record.position = position;
    record.previousPosition = position;
    record.velocity = velocity;
}

// What the death controller leaves of a particle it kills.
inline void Kill(ParticleRecord& record, float deathTime) {
    record.birthTime = kNoTime;
    record.deathTime = deathTime;
}

// Every field away from its free-state value: frozen with two more flag bits, layers, a
// contact record.
inline void Scribble(ParticleRecord& record) {
    record.birthTime = 1.5f;
    record.deathTime = 2.5f;
    record.birthPosition = {1, 2, 3};
    record.position = {4, 5, 6};
    record.velocity = {7, 8, 9};
    record.acceleration = {10, 11, 12};
    record.previousPosition = {13, 14, 15};
    record.flags = kFrozenFlag | 0x6u;
    record.finalColor = 0x11223344u;
    record.baseColor = 0x55667788u;
    record.colorLayers.fill(0x5a);
    record.size = 3.0f;
    record.chainLink = 7;
    record.strandParameter = 0.25f;
    record.collisionTime = 1.75f;
    record.collisionColorDuration = 0.5f;
    static ContactRecord contact;
    contact = {{1, 0, 0}, {0, 1, 0}, 0.5};
    record.contact = &contact;
    record.orientation = {0.0, 1.0, 0.0, 0.0};
}

// The free state, field by field; flags is checked by the caller (only bit 0 is cleared).
inline void ExpectFree(const ParticleRecord& record) {
    EXPECT_TRUE(IsFree(record));
    EXPECT_EQ(record.birthPosition, Vec3{});
    EXPECT_EQ(record.position, Vec3{});
    EXPECT_EQ(record.velocity, Vec3{});
    EXPECT_EQ(record.acceleration, Vec3{});
    EXPECT_EQ(record.previousPosition, Vec3{});
    EXPECT_FALSE(IsFrozen(record));
    EXPECT_EQ(record.finalColor, kFreeParticleColor);
    EXPECT_EQ(record.baseColor, kFreeParticleColor);
    for (uint8_t byte : record.colorLayers) EXPECT_EQ(byte, 0);
    EXPECT_EQ(record.size, 1.0f);
    EXPECT_EQ(record.chainLink, -1);
    EXPECT_EQ(record.strandParameter, 0.0f);
    EXPECT_TRUE(IsNoTime(record.collisionTime));
    EXPECT_EQ(record.collisionColorDuration, 0.0f);
    EXPECT_EQ(record.contact, nullptr);
    EXPECT_EQ(record.orientation, Quaternion{});
}
