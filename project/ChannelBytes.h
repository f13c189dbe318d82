#pragma once

#include <bit>
#include <cstdint>

// The bits of the FLAG channel.
constexpr uint8_t kFlagBorn = 1;  // the birth time is not -1
constexpr uint8_t kFlagDies = 2;  // the death time is not -1

// The byte order of the effect-file channels: every 32-bit value and every float is stored
// most significant byte first, floats single precision.

inline void PutBe32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

inline uint32_t GetBe32(const uint8_t* at) {
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
}

// The IEEE conversion rounds to the nearest float; values beyond the float range become
// infinities, which is what readers of the file get from a run that blew up.
inline void PutFloat(uint8_t* at, double value) { PutBe32(at, std::bit_cast<uint32_t>(static_cast<float>(value))); }

inline float GetFloat(const uint8_t* at) { return std::bit_cast<float>(GetBe32(at)); }
