#include "engine/FlockingAction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ParticleBuffer.h"
#include "foundation/Random.h"
#include "tests/engine/ForceFixtures.h"

namespace {

struct SteeringCase {
    const char* name;
    Vec3 position;
    Vec3 velocity;
    Vec3 acceleration;  // what the flocking adds
};

// One particle per case, each in a buffer of its own, so the cases of a table share the
// action's values.
class FlockingTest : public ::testing::Test {
protected:
    FlockingTest() { SetRandomSeed(); }

    Vec3 Steer(const Vec3& position, const Vec3& velocity) {
        ParticleBuffer buffer;
        buffer.Resize(1);
        MakeAlive(buffer.Records()[0], 0.0f, position, velocity);
        flocking.ApplyToGroup(buffer);
        return buffer.Records()[0].acceleration;
    }
    void Check(const SteeringCase& c) {
        SCOPED_TRACE(c.name);
        const Vec3 a = Steer(c.position, c.velocity);
        EXPECT_DOUBLE_EQ(a.x, c.acceleration.x);
        EXPECT_DOUBLE_EQ(a.y, c.acceleration.y);
        EXPECT_DOUBLE_EQ(a.z, c.acceleration.z);
    }
    void Ramps(double inner, double outer, double falloff, double low, double high) {
        flocking.MinGoalRadius.value = inner;
        flocking.MaxGoalRadius.value = outer;
        flocking.FalloffPercentage.value = falloff;
        flocking.MinAcceleration.value = low;
        flocking.MaxAcceleration.value = high;
        flocking.Reset(0.0);
    }
    // The goal moved from the origin to `to` over 0.5 s.
    void MoveGoal(const Vec3& to) {
        flocking.Position.SetValues(0, 0, 0);
        flocking.Reset(0.0);
        flocking.Position.SetValues(to.x, to.y, to.z);
        flocking.SetTime(0.5);
    }

    FlockingAction flocking;
};

}  // namespace

// With the defaults (radii 0, accelerations 0 to 10, cutoffs 1000) every particle away from
// the goal is pulled toward it at 10, unless it already approaches faster than 1000.
TEST_F(FlockingTest, TheDefaultsPullEveryParticleTowardTheGoal) {
    const SteeringCase cases[] = {
        {"at rest", {3, 4, 0}, {}, {-6, -8, 0}},
        {"moving off", {0, 0, -2}, {0, 0, -50}, {0, 0, 10}},
        {"approaching at 1000", {5, 0, 0}, {-1000, 0, 0}, {-10, 0, 0}},
        {"approaching faster", {5, 0, 0}, {-1001, 0, 0}, {}},
        {"within 1e-10 of the goal", {5e-11, 0, 0}, {}, {}},
        {"at the goal, which rests", {}, {}, {}},
    };
    for (const SteeringCase& c : cases) Check(c);
}

// Beyond the outer radius of 2 the pull ramps from 2 at the radius to 10 at 2 + 50%.
TEST_F(FlockingTest, OutsideThePullRampsUpBeyondTheOuterRadius) {
    Ramps(0.0, 2.0, 0.5, 2.0, 10.0);
    const SteeringCase cases[] = {
        {"half way up the ramp", {2.5, 0, 0}, {}, {-6, 0, 0}},
        {"beyond the ramp", {0, 0, 3.5}, {}, {0, 0, -10}},
        {"on the radius: in the shell, goal at rest", {0, -2, 0}, {}, {}},
    };
    for (const SteeringCase& c : cases) Check(c);
}

// Within the inner radius of 2 the push ramps from 2 at the radius to 10 at 2 - 50%.
TEST_F(FlockingTest, InsideThePushRampsUpWithinTheInnerRadius) {
    Ramps(2.0, 2.0, 0.5, 2.0, 10.0);
    flocking.MinCutoffSpeed.value = 1.0;
    flocking.MaxCutoffSpeed.value = 1.0;
    flocking.Reset(0.0);
    const SteeringCase cases[] = {
        {"half way up the ramp", {1.5, 0, 0}, {}, {6, 0, 0}},
        {"beyond the ramp", {0, 0.5, 0}, {}, {0, 10, 0}},
        {"moving away at the cutoff", {0, 0, 1}, {0, 0, 1}, {0, 0, 10}},
        {"moving away faster", {0, 0, 1}, {0, 0, 1.5}, {}},
    };
    for (const SteeringCase& c : cases) Check(c);
}

// Between the radii a particle's velocity along the goal's motion is brought to the goal's
// velocity in one step: here the goal moves at (2, 0, 0) and a step is 0.5 s.
TEST_F(FlockingTest, InTheShellParticlesFollowTheGoal) {
    Ramps(1.0, 5.0, 0.0, 0.0, 10.0);
    MoveGoal({1, 0, 0});
    ASSERT_EQ(flocking.goalVelocity, (Vec3{2, 0, 0}));
    const SteeringCase cases[] = {
        // Along the goal: 0.5 of the 2; the rest in 0.5 s. Across it: untouched.
        {"slower than the goal", {1, 3, 0}, {0.5, 1, 0}, {3, 0, 0}},
        {"faster than the goal", {1, 3, 0}, {3, 0, 0}, {-2, 0, 0}},
        {"at the goal's velocity", {1, 0, 3}, {2, 7, 0}, {}},
    };
    for (const SteeringCase& c : cases) Check(c);

    // The correction is kept between the two accelerations.
    flocking.MaxAcceleration.value = 2.0;
    Check({"above the largest", {1, 3, 0}, {0.5, 1, 0}, {2, 0, 0}});
    flocking.MaxAcceleration.value = 10.0;
    flocking.MinAcceleration.value = 4.0;
    Check({"below the smallest", {1, 3, 0}, {0.5, 1, 0}, {4, 0, 0}});
    Check({"a zero correction stays zero", {1, 0, 3}, {2, 7, 0}, {}});
}

// The shell's cutoff is a speed: that of the particle along the goal's direction (3 here),
// not its velocity dotted with the goal's (6).
TEST_F(FlockingTest, TheShellCutoffComparesTheSpeedAlongTheGoalsDirection) {
    Ramps(1.0, 5.0, 0.0, 0.0, 10.0);
    flocking.MinCutoffSpeed.value = 5.0;
    flocking.MaxCutoffSpeed.value = 5.0;
    MoveGoal({1, 0, 0});
    Check({"under the cutoff", {1, 3, 0}, {3, 0, 0}, {-2, 0, 0}});
    flocking.MinCutoffSpeed.value = 2.5;
    flocking.MaxCutoffSpeed.value = 2.5;
    MoveGoal({1, 0, 0});
    Check({"over the cutoff", {1, 3, 0}, {3, 0, 0}, {}});
}

TEST_F(FlockingTest, AGoalAtRestAfterAResetLeavesTheShellAlone) {
    Ramps(1.0, 5.0, 0.0, 0.0, 10.0);
    flocking.Position.SetValues(1, 0, 0);
    flocking.Reset(0.0);
    EXPECT_EQ(flocking.worldOrigin, (Vec3{1, 0, 0}));
    EXPECT_EQ(flocking.goalVelocity, Vec3{});
    Check({"in the shell", {1, 3, 0}, {0.5, 1, 0}, {}});
}

// Each particle in play draws its cutoff between the two speeds, in record order: from a
// fresh seed 2.4257829889775175, 0.13469574513598148 and 3.831388500440581 for cutoffs
// between 0 and 10. A particle that is skipped does not stop the ones after it.
TEST_F(FlockingTest, EachParticleDrawsItsOwnCutoff) {
    flocking.MinCutoffSpeed.value = 0.0;
    flocking.MaxCutoffSpeed.value = 10.0;
    flocking.Reset(0.0);
    ParticleBuffer buffer;
    buffer.Resize(5);
    MakeAlive(buffer.Records()[0], 0.0f, {5, 0, 0}, {-2.5, 0, 0});  // 2.5 > 2.4258: skipped
    Kill(buffer.Records()[1], 0.0f);                                 // draws nothing
    MakeAlive(buffer.Records()[2], 0.0f, {5, 0, 0}, {-0.13, 0, 0});  // 0.13 < 0.1347: steered
    MakeAlive(buffer.Records()[4], 0.0f, {5, 0, 0}, {-3.8, 0, 0});   // 3.8 < 3.8314: steered
    flocking.ApplyToGroup(buffer);
    EXPECT_EQ(buffer.Records()[0].acceleration, Vec3{});
    EXPECT_EQ(buffer.Records()[2].acceleration, (Vec3{-10, 0, 0}));
    EXPECT_EQ(buffer.Records()[4].acceleration, (Vec3{-10, 0, 0}));
    EXPECT_EQ(RandomNext(), 890459872);  // the fourth value: three draws
}

// A steered particle draws the turn alpha = 0.5 x 28925691 / (2^31 - 1) and its direction
// beta = 822784415 x 2 pi / (2^31 - 1); the pull along +z turns by exactly alpha.
TEST_F(FlockingTest, DivergenceTurnsTheSteeringByARandomAngle) {
    flocking.MaxDivergence.value = 0.5;
    flocking.Reset(0.0);
    const Vec3 a = Steer({0, 0, -2}, {});
    EXPECT_DOUBLE_EQ(a.x, 0.04999424903714662);
    EXPECT_DOUBLE_EQ(a.y, -0.04512474295467805);
    EXPECT_DOUBLE_EQ(a.z, 9.999773214060232);
    EXPECT_NEAR(a.Length(), 10.0, 1e-12);
    EXPECT_NEAR(a.z / 10.0, std::cos(0.5 * 28925691 / 2147483647.0), 1e-15);
    EXPECT_EQ(RandomNext(), 890459872);

    // A particle left alone draws only its cutoff.
    SetRandomSeed();
    Steer({0, 0, -2}, {0, 0, 2000});
    EXPECT_EQ(RandomNext(), 28925691);
}

TEST_F(FlockingTest, OnlyLiveParticlesInTheRegionAreSteeredOrDraw) {
    flocking.BoundingShapeUsage.value = 1.0;
    flocking.BoundingShape.Position.SetValues(10, 0, 0);
    flocking.Reset(0.0);
    ParticleBuffer buffer;
    buffer.Resize(3);
    MakeAlive(buffer.Records()[0], 0.0f, {10.5, 0, 0}, {});  // inside the unit ellipsoid
    MakeAlive(buffer.Records()[1], 0.0f, {5, 0, 0}, {});     // outside
    flocking.ApplyToGroup(buffer);                          // record 2 is free
    EXPECT_EQ(buffer.Records()[0].acceleration, (Vec3{-10, 0, 0}));
    EXPECT_EQ(buffer.Records()[1].acceleration, Vec3{});
    EXPECT_EQ(buffer.Records()[2].acceleration, Vec3{});
    EXPECT_EQ(RandomNext(), 28925691);  // one draw, for the particle in play
}

TEST(FlockingActionTest, ACopyKeepsTheValuesAndThePlacement) {
    FlockingAction flocking;
    flocking.Position.SetValues(1, 2, 3);
    flocking.MaxGoalRadius.value = 4.0;
    flocking.FalloffPercentage.value = 0.25;
    flocking.MaxDivergence.value = 0.5;
    flocking.BoundingShapeUsage.value = 1.0;
    flocking.Reset(0.0);
    const FlockingAction copy(flocking);
    EXPECT_EQ(copy.order, ActionOrder::kForces);
    EXPECT_EQ(copy.Position.Values(), (Vec3{1, 2, 3}));
    EXPECT_EQ(copy.worldOrigin, (Vec3{1, 2, 3}));
    EXPECT_EQ(copy.MaxGoalRadius.value, 4.0);
    EXPECT_EQ(copy.outerFalloff, 1.0);
    EXPECT_EQ(copy.MaxDivergence.value, 0.5);
    EXPECT_EQ(copy.BoundingShapeUsage.value, 1.0);
}

TEST(FlockingActionTest, ValuesAreKeptToTheirRanges) {
    FlockingAction flocking;
    flocking.MaxDivergence.value = 4.0;
    flocking.FalloffPercentage.value = 1.5;
    flocking.MinAcceleration.value = -1.0;
    flocking.MaxCutoffSpeed.value = -1.0;
    flocking.Reset(0.0);
    EXPECT_EQ(flocking.MaxDivergence.value, 3.14159265359);
    EXPECT_EQ(flocking.FalloffPercentage.value, 1.0);
    EXPECT_EQ(flocking.MinAcceleration.value, 0.0);
    EXPECT_EQ(flocking.MaxCutoffSpeed.value, 0.0);
    EXPECT_EQ(flocking.cutoffRange, -1000.0);  // the cutoff still lies between the two
}

// The goal follows the parent's world matrix: its offset takes the parent's scale and turn.
TEST_F(ForceParentTest, TheFlockingGoalFollowsItsParent) {
    FlockingAction flocking;
    flocking.AdoptParentItem(registry.AcquireByName("Carrier"));
    registry.SampleAll(0.0);
    flocking.Position.SetValues(1, 0, 0);
    flocking.Reset(0.0);
    // (1, 0, 0) scaled by 2, turned onto -z and moved by (5, 0, 0).
    ExpectNear(flocking.worldOrigin, {5, 0, -2});
    EXPECT_NEAR(flocking.worldRotation.w, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(flocking.worldRotation.y, std::sqrt(0.5), 1e-12);

    const FlockingAction copy(flocking);
    EXPECT_EQ(copy.ParentItem(), flocking.ParentItem());
    EXPECT_EQ(flocking.ParentItem()->RefCount(), 2);
}

TEST_F(ForceParentTest, AMovingParentGivesTheFlockingGoalItsVelocity) {
    FlockingAction flocking;
    flocking.AdoptParentItem(registry.AcquireByName("Mover"));
    flocking.MinGoalRadius.value = 1.0;
    flocking.MaxGoalRadius.value = 5.0;
    registry.SampleAll(1.0);
    flocking.Reset(1.0);
    registry.SampleAll(1.5);
    flocking.SetTime(1.5);
    ExpectNear(flocking.worldOrigin, {3, 0, 0}, 1e-9);
    ExpectNear(flocking.goalVelocity, {2, 0, 0}, 1e-9);

    // A particle at rest in the shell is brought to the goal's speed in the 0.5 s step.
    ParticleBuffer buffer;
    buffer.Resize(1);
    MakeAlive(buffer.Records()[0], 0.0f, {3, 2, 0}, {});
    flocking.ApplyToGroup(buffer);
    ExpectNear(buffer.Records()[0].acceleration, {4, 0, 0}, 1e-8);
}
