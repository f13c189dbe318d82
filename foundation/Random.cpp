#include "foundation/Random.h"

namespace {

RandomStream gShared;
uint32_t gRuntimeState = 1;

constexpr uint64_t kModulus = kParkMillerModulus;
constexpr uint64_t kMultiplier = kParkMillerMultiplier;

}  // namespace

RandomStream& SharedRandom() { return gShared; }

void SetRandomSeed(int32_t seed) { gShared.seed = seed; }

// Each draw multiplies by 16807 modulo 2^31 - 1 exactly (Schrage's method gives the residue
// from 0 up for any 32-bit seed, negative ones included), so n draws multiply by 16807^n,
// and the multiplier's powers repeat with the period 2^31 - 2.
int32_t RandomSeedAfter(int32_t seed, uint64_t draws) {
    if (draws == 0) return seed;
    const int64_t residue = seed % static_cast<int64_t>(kModulus);
    uint64_t value = static_cast<uint64_t>(residue < 0 ? residue + static_cast<int64_t>(kModulus) : residue);
    uint64_t power = kMultiplier;
    for (uint64_t n = draws % (kModulus - 1); n > 0; n >>= 1) {
        if ((n & 1) != 0) value = value * power % kModulus;
        power = power * power % kModulus;
    }
    return static_cast<int32_t>(value);
}

int32_t RuntimeRand() {
    gRuntimeState = gRuntimeState * 214013u + 2531011u;
    return static_cast<int32_t>((gRuntimeState >> 16) & 0x7fff);
}

void SetRuntimeRandSeed(uint32_t seed) { gRuntimeState = seed; }
