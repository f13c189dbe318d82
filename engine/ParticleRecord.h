#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/ContactRecord.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

// The "no time" of birthTime, deathTime and collisionTime. The state tests compare bit
// patterns, so only exactly -1.0f counts.
inline constexpr float kNoTime = -1.0f;
inline constexpr uint32_t kNoTimeBits = std::bit_cast<uint32_t>(kNoTime);

// Packed colours hold red in the lowest byte and a transparency in the highest
// (0xTTBBGGRR); drawn alpha is 255 minus it, so the free-state colour, black with
// transparency 255, is invisible.
inline constexpr uint32_t kFreeParticleColor = 0xff000000u;

// Bit 0 of flags: the two integration steps leave the velocity and the position of a frozen
// record alone (stuck to a collider, or an anchored hair root). No other bit is used.
inline constexpr uint32_t kFrozenFlag = 1u;

// The colour layers: for channel c (0 red, 1 green, 2 blue, 3 transparency) and layer k
// (0 collision, 1 assembler, 2 death fade), a value byte and a weight byte.
inline constexpr int kColorLayerCount = 3;
inline constexpr int kColorChannelCount = 4;
constexpr int ColorLayerValueIndex(int channel, int layer) { return channel * 6 + layer * 2; }
constexpr int ColorLayerWeightIndex(int channel, int layer) { return channel * 6 + layer * 2 + 1; }

// One particle, as every sub-step walks it; its other fields are its ParticleCollision and
// its ParticleDetails, at the same index of the buffer's other two arrays. A buffer's records
// never move, so an index (a chain link, an index in an effect file) stays valid for the life
// of the buffer. A default record is free.
//
// State by the two times: free (-1, -1) waits for an emitter; alive (birth, -1) and dying
// (birth, fade start) are simulated; killed (-1, death) waits for the release step.
struct ParticleRecord {
    float birthTime = kNoTime;      // seconds
    float deathTime = kNoTime;      // seconds
    Vec3 position;
    Vec3 velocity;                  // units per second
    Vec3 acceleration;              // units per second squared; the sum of this sub-step's forces
    Vec3 previousPosition;          // before the last integration; collision tests the path from it
    uint32_t flags = 0;             // kFrozenFlag
    uint32_t finalColor = kFreeParticleColor;  // shown and recorded; written by the colour mix
    uint32_t baseColor = kFreeParticleColor;   // before the layers
    std::array<uint8_t, 24> colorLayers{};     // see ColorLayerValueIndex
    int32_t chainLink = -1;         // the previous particle of the same strand, -1 for none
};
static_assert(sizeof(ParticleRecord) == 144, "ParticleRecord layout changed");

// A particle's last collision, which the colliders read for every record and the other
// sub-steps never: apart from the records, so that the passes without a collider stream
// 144 bytes a particle and those with one 160.
struct ParticleCollision {
    float collisionTime = kNoTime;  // seconds; the last collision
    float collisionColorDuration = 0.0f;  // seconds the collision colour takes to fade
    // The last contact with a collider: the buffer's contact slot of this record while the
    // record touches one, null otherwise; not owned.
    ContactRecord* contact = nullptr;
};
static_assert(sizeof(ParticleCollision) == 16, "ParticleCollision layout changed");

// The fields of a particle that the sub-steps do not read for every record: what an emitter
// gives it at birth, which the drawing, the recorder and a few actions read; apart from the
// records so that the passes over every record stream no more than they use. A default one
// is that of a free record.
struct ParticleDetails {
    Vec3 birthPosition;
    float size = 1.0f;
    float strandParameter = 0.0f;   // rest length of the strand segment to the next particle
    Quaternion orientation;
};
static_assert(sizeof(ParticleDetails) == 64, "ParticleDetails layout changed");

// The state tests: one or two 32-bit comparisons, no floating-point compare.
inline bool IsNoTime(float t) { return std::bit_cast<uint32_t>(t) == kNoTimeBits; }
// Alive or dying: the records that the integration steps and the forces act on.
inline bool IsLive(const ParticleRecord& record) { return !IsNoTime(record.birthTime); }
inline bool IsFree(const ParticleRecord& record) {
    return IsNoTime(record.birthTime) && IsNoTime(record.deathTime);
}
inline bool IsKilled(const ParticleRecord& record) {
    return IsNoTime(record.birthTime) && !IsNoTime(record.deathTime);
}
inline bool IsFrozen(const ParticleRecord& record) { return (record.flags & kFrozenFlag) != 0; }

// Puts a record into the free state: both times -1, every vector zero, colours 0xff000000,
// no layers, no chain link. Of flags only the frozen bit is cleared.
void SetFreeState(ParticleRecord& record);
// A free record's collision: none, no colour to fade, no contact record.
void SetFreeState(ParticleCollision& collision);
// A free record's details: no birth position, size 1, no strand parameter, no rotation.
void SetFreeState(ParticleDetails& details);
