#pragma once

#include <cstdint>

// The simulation's random numbers. Both generators keep one module-wide state that runs on
// across simulation runs; nothing in the system resets them, tests do.

inline constexpr int32_t kRandomInitialSeed = 123459876;
// The Park-Miller generator: each draw multiplies by 16807 modulo 2^31 - 1.
inline constexpr int32_t kParkMillerModulus = 2147483647;
inline constexpr int32_t kParkMillerMultiplier = 16807;
// RandomNext / kRandomModulus lies in (0, 1).
inline constexpr double kRandomModulus = kParkMillerModulus;
// RandomNext x kRandomUnit lies in (0, 1); RandomNext x kRandomAngle in (0, 2 pi).
inline constexpr double kRandomUnit = 4.656612875245797e-10;
inline constexpr double kRandomAngle = 2.9258361598969608e-09;

// A Park-Miller minimal standard sequence: 1 to 2147483646 from a seed in that range. Work
// that may run on any thread draws from a stream of its own, started where the shared
// sequence would stand at its first draw (see RandomSeedAfter), and so draws exactly the
// numbers it would have drawn from the shared one.
struct RandomStream {
    // Schrage's method: 16807 x seed mod (2^31 - 1) without a product that overflows 32 bits,
    // through the modulus's quotient (127773) and remainder (2836) by the multiplier.
    int32_t Next() {
        constexpr int32_t q = kParkMillerModulus / kParkMillerMultiplier;
        constexpr int32_t r = kParkMillerModulus % kParkMillerMultiplier;
        const int32_t hi = seed / q;
        const int32_t lo = seed % q;
        seed = kParkMillerMultiplier * lo - r * hi;
        if (seed < 0) seed += kParkMillerModulus;
        return seed;
    }
    double Unit() { return Next() * kRandomUnit; }
    double Angle() { return Next() * kRandomAngle; }

    int32_t seed = kRandomInitialSeed;
};

// The one shared sequence that every draw in order takes from.
RandomStream& SharedRandom();
inline int32_t RandomNext() { return SharedRandom().Next(); }
inline double RandomUnit() { return SharedRandom().Unit(); }
inline double RandomAngle() { return SharedRandom().Angle(); }
void SetRandomSeed(int32_t seed = kRandomInitialSeed);
// The seed a stream holds after `draws` draws from `seed`, in a few dozen multiplications
// whatever the count; the seed itself for none.
int32_t RandomSeedAfter(int32_t seed, uint64_t draws);

// The classic C-runtime linear congruential generator (0 to 32767), which picks points on
// object faces. Our own, not std::rand, so that a project simulates the same everywhere.
inline constexpr int32_t kRuntimeRandMax = 32767;
int32_t RuntimeRand();
void SetRuntimeRandSeed(uint32_t seed = 1);
