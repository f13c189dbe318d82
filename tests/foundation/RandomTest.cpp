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
