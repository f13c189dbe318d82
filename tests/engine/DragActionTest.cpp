#include "engine/DragAction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GravityAction.h"
#include "tests/engine/ForceFixtures.h"

namespace {

using DragActionTest = ForceSimulationTest;

}  // namespace

TEST(DragAction, OpposesTheVelocityInProportionToTheCoefficient) {
    struct Case {
        double strength;
        Vec3 velocity;
        Vec3 expected;
    };
    const Case cases[] = {
        {1.0, {2, -4, 8}, {-2, 4, -8}},  // the default coefficient
        {0.5, {2, -4, 8}, {-1, 2, -4}},
        {0.0, {2, -4, 8}, {0, 0, 0}},
        {-0.5, {2, -4, 8}, {1, -2, 4}},  // a negative coefficient speeds particles up
        {3.0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        DragAction drag;
        drag.Strength.value = c.strength;
        EXPECT_EQ(AccelerationOf(drag, {7, 7, 7}, c.velocity), c.expected);
    }
}

TEST(DragAction, OnlyLiveRecordsAreSlowed) {
    DragAction drag;
    ParticleBuffer buffer;
    buffer.Resize(3);
    auto records = buffer.Records();
    MakeAlive(records[0], 0.0f, {}, {1, 0, 0});
    records[0].deathTime = 0.5f;  // dying still counts
    Kill(records[1], 0.5f);
    records[1].velocity = {1, 0, 0};
    records[2].velocity = {1, 0, 0};  // free, with a stray velocity
    drag.LinkGroup(buffer);
    drag.SetTime(0.0);
    drag.ApplyToLinkedGroups();
    EXPECT_EQ(records[0].acceleration, (Vec3{-1, 0, 0}));
    EXPECT_EQ(records[1].acceleration, (Vec3{}));
    EXPECT_EQ(records[2].acceleration, (Vec3{}));
}

// Drag k at h = 1/32 scales the velocity by 1 - k/32 each frame; k = 16 halves it, so every
// value stays a short binary fraction. With gravity g along z as well the velocity obeys
// v_k = v_(k-1)/2 + g/32: it tends to the terminal velocity g/16, here -1, as -1 + 2^-k.
TEST_F(DragActionTest, ThirtyTwoFramesAtThirtyTwoFramesPerSecondAloneAndWithGravity) {
    const double tiny = std::ldexp(1.0, -32);
    struct Case {
        double gravity;
        Vec3 velocity;
        Vec3 position;
    };
    // x: v = 1024 / 2^32; x gains (1/32) 1024 (1/2 + ... + 1/2^32) = 32 (1 - 2^-32).
    // y alone: v = -512 / 2^32; y gains -16 (1 - 2^-32).
    // z with gravity: v = -1 + 2^-32; z gains (1/32) (sum of -1 + 2^-k) = -1 + (1 - 2^-32)/32.
    const Case cases[] = {
        {0.0, {1024 * tiny, -512 * tiny, 0}, {1 + 32 * (1 - tiny), 2 - 16 * (1 - tiny), 3}},
        {-16.0, {1024 * tiny, -512 * tiny, -1 + tiny}, {1 + 32 * (1 - tiny), 2 - 16 * (1 - tiny), 2 + (1 - tiny) / 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gravity);
        DragAction drag;
        drag.Strength.value = 16.0;
        GravityAction gravity;
        gravity.Direction.SetValues(0, 0, 0);
        gravity.Strength.value = c.gravity;
        Activate(drag);
        Activate(gravity);
        simulation.SetTime(0.0);
        MakeAlive(Record(0), 0.0f, {1, 2, 3}, {1024, -512, 0});
        for (int frame = 1; frame <= 32; ++frame) ASSERT_EQ(simulation.AdvanceFrames(1), frame);
        EXPECT_EQ(Record(0).velocity, c.velocity);
        EXPECT_EQ(Record(0).position, c.position);
        for (ParticleAction* action : {static_cast<ParticleAction*>(&drag), static_cast<ParticleAction*>(&gravity)})
            if (simulation.FindAction(*action) != nullptr) simulation.Actions().RemoveCurrent();
    }
}
