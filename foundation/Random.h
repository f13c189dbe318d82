#pragma once

#include <cstdint>

// The simulation's random numbers. Both generators keep one module-wide state that runs on
// across simulation runs; nothing in the system resets them, tests do.

inline constexpr int32_t kRandomInitialSeed = 123459876;
// RandomNext x kRandomUnit lies in (0, 1); RandomNext x kRandomAngle in (0, 2 pi).
inline constexpr double kRandomUnit = 4.656612875245797e-10;
inline constexpr double kRandomAngle = 2.9258361598969608e-09;

// The Park-Miller minimal standard generator: 1 to 2147483646.
int32_t RandomNext();
inline double RandomUnit() { return RandomNext() * kRandomUnit; }
inline double RandomAngle() { return RandomNext() * kRandomAngle; }
void SetRandomSeed(int32_t seed = kRandomInitialSeed);

// The classic C-runtime linear congruential generator (0 to 32767), which picks points on
// object faces. Our own, not std::rand, so that a project simulates the same everywhere.
inline constexpr int32_t kRuntimeRandMax = 32767;
int32_t RuntimeRand();
void SetRuntimeRandSeed(uint32_t seed = 1);
