#include "foundation/Random.h"

namespace {

int32_t gSeed = kRandomInitialSeed;
uint32_t gRuntimeState = 1;

}  // namespace

// Schrage's method: 16807 x seed mod (2^31 - 1) without a product that overflows 32 bits.
int32_t RandomNext() {
    const int32_t hi = gSeed / 127773;
    const int32_t lo = gSeed % 127773;
    gSeed = 16807 * lo - 2836 * hi;
    if (gSeed < 0) gSeed += 2147483647;
    return gSeed;
}

void SetRandomSeed(int32_t seed) { gSeed = seed; }

int32_t RuntimeRand() {
    gRuntimeState = gRuntimeState * 214013u + 2531011u;
    return static_cast<int32_t>((gRuntimeState >> 16) & 0x7fff);
}

void SetRuntimeRandSeed(uint32_t seed) { gRuntimeState = seed; }
