#include "foundation/Random.h"

#include <gtest/gtest.h>

TEST(Random, ParkMillerStartsFromTheLoadSeed) {
    SetRandomSeed();
    EXPECT_EQ(RandomNext(), 520932930);
    EXPECT_EQ(RandomNext(), 28925691);
    EXPECT_EQ(RandomNext(), 822784415);
}

TEST(Random, ParkMillerStaysInRangeAndScales) {
    SetRandomSeed(1);
    EXPECT_EQ(RandomNext(), 16807);
    // The published check of the minimal standard generator: from 1, the 10000th value.
    SetRandomSeed(1);
    int32_t tenThousandth = 0;
    for (int i = 0; i < 10000; ++i) tenThousandth = RandomNext();
    EXPECT_EQ(tenThousandth, 1043618065);
    SetRandomSeed(2147483646);
    const int32_t value = RandomNext();
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 2147483646);
    SetRandomSeed();
    EXPECT_DOUBLE_EQ(RandomUnit(), 520932930 * 4.656612875245797e-10);
    EXPECT_DOUBLE_EQ(RandomAngle(), 28925691 * 2.9258361598969608e-09);
}

TEST(Random, RuntimeGeneratorUsesTheClassicConstants) {
    SetRuntimeRandSeed();
    EXPECT_EQ(RuntimeRand(), 41);
    EXPECT_EQ(RuntimeRand(), 18467);
    EXPECT_EQ(RuntimeRand(), 6334);
    SetRuntimeRandSeed();
    EXPECT_EQ(RuntimeRand(), 41);
}

// RandomSeedAfter(seed, n) is where the shared sequence stands after n draws from seed, for
// any 32-bit seed: the ordinary range, its ends, 0, the modulus itself and negative seeds,
// which the first draw takes into the range.
TEST(Random, SeedAfterDrawsMatchesDrawingThatManyTimes) {
    const int32_t seeds[] = {kRandomInitialSeed, 1, 2147483646, 2147483647, 0, -1, -123456789, INT32_MIN};
    const uint64_t counts[] = {0, 1, 2, 3, 6, 7, 64, 1000, 65537};
    for (const int32_t seed : seeds) {
        SetRandomSeed(seed);
        uint64_t drawn = 0;
        for (const uint64_t count : counts) {
            while (drawn < count) {
                RandomNext();
                ++drawn;
            }
            EXPECT_EQ(RandomSeedAfter(seed, count), SharedRandom().seed) << "seed " << seed << ", draws " << count;
        }
    }
}

// The powers of the multiplier repeat with the period 2^31 - 2: counts beyond 32 bits and a
// whole period land where the sequence does.
TEST(Random, SeedAfterDrawsFollowsThePeriod) {
    constexpr uint64_t kPeriod = 2147483646;
    EXPECT_EQ(RandomSeedAfter(1, kPeriod), 1);
    EXPECT_EQ(RandomSeedAfter(1, kPeriod + 1), 16807);
    EXPECT_EQ(RandomSeedAfter(kRandomInitialSeed, 5 * kPeriod + 3), RandomSeedAfter(kRandomInitialSeed, 3));
    SetRandomSeed(1);
    for (int i = 0; i < 10000; ++i) RandomNext();
    EXPECT_EQ(RandomSeedAfter(1, 10000), 1043618065);
    EXPECT_EQ(RandomSeedAfter(1, 10000 + 3 * kPeriod), 1043618065);
}
