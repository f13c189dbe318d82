#include "engine/GravityAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ClearAccelerationStep.h"
#include "tests/engine/ForceFixtures.h"

namespace {

using GravityActionTest = ForceSimulationTest;

// +Z pitched down by the default pitch: just off -Y, since that pitch is not exactly pi/2.
const Vec3 kDefaultPull{0, -9.81 * std::sin(kDefaultGravityPitch), 9.81 * std::cos(kDefaultGravityPitch)};

}  // namespace

TEST(GravityAction, ANewGravityPullsDownAtOnce) {
    GravityAction gravity;
    EXPECT_EQ(gravity.order, ActionOrder::kForces);
    // Valid without a first SetTime.
    ExpectNear(gravity.gravityVector, kDefaultPull, 1e-15);
    EXPECT_LT(gravity.gravityVector.z, -1e-12);
    ExpectNear(AccelerationOf(gravity, {3, 4, 5}, {1, 1, 1}), kDefaultPull, 1e-15);
}

TEST(GravityAction, DirectionTurnsPlusZAndStrengthScales) {
    struct Case {
        Vec3 direction;
        double strength;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, 2.0, {0, 0, 2}},
        {{0, 0, 1.0}, 2.0, {0, 0, 2}},       // a bank turns about +Z itself
        {{kPi / 2, 0, 0}, 3.0, {3, 0, 0}},   // heading
        {{0, -kPi / 2, 0}, 1.0, {0, 1, 0}},  // pitch up
        {{0, 0, 0}, -4.0, {0, 0, -4}},       // a negative strength pushes
        {{kPi / 2, 0, 0}, 0.0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << " " << c.direction.y << " " << c.strength);
        GravityAction gravity;
        gravity.Direction.SetValues(c.direction.x, c.direction.y, c.direction.z);
        gravity.Strength.value = c.strength;
        ExpectNear(AccelerationOf(gravity, {0, 0, 0}), c.expected);
    }
}

TEST(GravityAction, OnlyLiveRecordsArePulledFrozenAndDyingOnesToo) {
    GravityAction gravity;
    gravity.Direction.SetValues(0, 0, 0);
    ParticleBuffer buffer;
    buffer.Resize(5);
    auto records = buffer.Records();
    MakeAlive(records[0], 0.0f, {}, {});
    MakeAlive(records[1], 0.0f, {}, {});
    records[1].deathTime = 0.5f;  // dying
    MakeAlive(records[2], 0.0f, {}, {});
    records[2].flags |= kFrozenFlag;
    Kill(records[3], 0.5f);
    // records[4] stays free
    for (ParticleRecord& record : records) record.acceleration = {1, 0, 0};
    gravity.LinkGroup(buffer);
    gravity.SetTime(0.1);
    gravity.ApplyToLinkedGroups();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(records[i].acceleration, (Vec3{1, 0, 9.81})) << i;
    EXPECT_EQ(records[3].acceleration, (Vec3{1, 0, 0}));
    EXPECT_EQ(records[4].acceleration, (Vec3{1, 0, 0}));
}

TEST(GravityAction, EditsTakeEffectAtTheNextTimeAndACopyKeepsThem) {
    GravityAction gravity;
    gravity.Direction.SetValues(0, 0, 0);
    gravity.Strength.value = 2.0;
    ExpectNear(gravity.gravityVector, kDefaultPull, 1e-15);  // derived only when told the time
    gravity.SetTime(0.25);
    EXPECT_EQ(gravity.gravityVector, (Vec3{0, 0, 2}));
    EXPECT_EQ(gravity.dt, 0.25);

    gravity.enabled = false;
    const GravityAction copy(gravity);
    EXPECT_TRUE(copy.enabled);
    EXPECT_EQ(copy.gravityVector, (Vec3{0, 0, 2}));
    EXPECT_EQ(copy.Strength.value, 2.0);
    EXPECT_EQ(copy.time, 0.25);

    gravity.Reset(1.0);
    EXPECT_EQ(gravity.time, 1.0);
    EXPECT_EQ(gravity.dt, 0.0);
    EXPECT_EQ(gravity.BoundingShape.previousTime, 1.0);
}

// Semi-implicit Euler with n sub-steps of h: v_k = v0 + k a h, and the position gains
// h (v_1 + ... + v_n) = n h v0 + a h^2 n (n + 1) / 2. Over one second at 32 frames per second
// with a = (0, 0, -16): v = v0 - (0, 0, 16), and z gains 8 - 16 h^2 n (n + 1) / 2, which is
// -0.25 for n = 32 (h = 1/32) and -0.0625 for n = 128 (oversampling 4, h = 1/128).
TEST_F(GravityActionTest, ThirtyTwoFramesAtThirtyTwoFramesPerSecond) {
    struct Case {
        int oversampling;
        Vec3 position;
    };
    const Case cases[] = {{1, {5, 2, 2.75}}, {4, {5, 2, 2.9375}}};
    GravityAction gravity;
    gravity.Direction.SetValues(0, 0, 0);
    gravity.Strength.value = -16.0;
    Activate(gravity);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oversampling);
        simulation.SetOversampling(c.oversampling);
        simulation.SetTime(0.0);
        MakeAlive(Record(0), 0.0f, {1, 2, 3}, {4, 0, 8});
        for (int frame = 1; frame <= 32; ++frame) ASSERT_EQ(simulation.AdvanceFrames(1), frame);
        EXPECT_EQ(simulation.Time(), 1.0);
        EXPECT_EQ(Record(0).velocity, (Vec3{4, 0, -8}));
        EXPECT_EQ(Record(0).position, c.position);
        EXPECT_EQ(Record(0).acceleration, (Vec3{0, 0, -16}));
        EXPECT_EQ(Record(1).position, (Vec3{}));  // free records stay where they are
    }
}

// The pull onto cleared records ends every record, whatever its state, place and former
// acceleration, bit for bit as the clearing and then the pull leave it: a -0 of the pull
// comes out +0 both ways, and a record the pull skips keeps only the clearing's zeros.
TEST(GravityAction, OnClearedRecordsItGivesTheClearingThenThePullBitForBit) {
    for (const bool region : {false, true}) {
        SCOPED_TRACE(region ? "inside the bounding shape only" : "everywhere");
        GravityAction gravity;
        gravity.BoundingShapeUsage.value = region ? 1.0 : 0.0;
        gravity.SetTime(0.1);
        gravity.gravityVector = {-0.0, 2.5, -1e-300};
        EXPECT_TRUE(gravity.TakesOverClearing());

        ParticleBuffer buffer;
        buffer.Resize(12);
        auto records = buffer.Records();
        const Vec3 starts[] = {{1, 2, 3}, {std::nan(""), -0.0, -INFINITY}};
        for (uint32_t i = 0; i < records.size(); ++i) {
            const Vec3 position = i % 2 == 0 ? Vec3{0.1, 0, 0} : Vec3{5, 0, 0};  // inside, outside
            switch (i / 2 % 3) {
                case 0: MakeAlive(records[i], 0.0f, position, {}); break;
                case 1: MakeAlive(records[i], 0.0f, position, {}); records[i].deathTime = 0.05f; break;
                case 2: Kill(records[i], 0.05f); records[i].position = position; break;
            }
            records[i].acceleration = starts[i / 6];
        }
        ParticleBuffer expected;
        expected.Resize(buffer.Count());
        std::ranges::copy(records, expected.Records().begin());
        ClearAccelerationStep clearing;
        clearing.ApplyToRecords(expected, 0, expected.Count());
        gravity.ApplyToRecords(expected, 0, expected.Count());

        gravity.ApplyToClearedRecords(buffer, 0, buffer.Count());
        for (uint32_t i = 0; i < records.size(); ++i) {
            const Vec3& got = buffer.Records()[i].acceleration;
            const Vec3& want = expected.Records()[i].acceleration;
            EXPECT_EQ(std::memcmp(&got, &want, sizeof(Vec3)), 0)
                << "record " << i << ": " << got.x << " " << got.y << " " << got.z;
        }
        EXPECT_EQ(std::signbit(buffer.Records()[0].acceleration.x), false);
        EXPECT_EQ(buffer.Records()[1].acceleration, region ? Vec3{} : (Vec3{0, 2.5, -1e-300}));
    }
}
