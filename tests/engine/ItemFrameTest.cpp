/*
 * Checks how a placed shape turns its position, orientation, size and optional parent into a world
 * placement, and how it answers containment, space conversions and velocities from that. Inputs
 * are set first and take effect through Evaluate at a given time; the velocities compare two
 * successive evaluations, so the order of times matters. Reset starts a new history at its time.
 * The parented cases use the carrier scene, where the registry's items must be sampled before the
 * frame is evaluated, since the frame reads the placement the item last sampled.
 */
#include "engine/ItemFrame.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/LayoutItemRegistry.h"
#include "tests/engine/HostSceneFixtures.h"

namespace {

// Compares axis by axis, so a failure names the component that is off. The default tolerance
// leaves room for rounding, as the sine and cosine of kPi / 2 are not exactly 1 and 0.
void ExpectNear(const Vec3& actual, const Vec3& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Evaluates at time 0 after the last input is set, so the returned frame already has its world
// placement and degenerate flag. A caller that changes Negate afterwards evaluates again.
ItemFrame FrameOf(ShapeType type, const Vec3& position, const Vec3& orientation, const Vec3& size) {
    ItemFrame frame;
    frame.shape.SetType(type);
    frame.Position.SetValues(position.x, position.y, position.z);
    frame.Orientation.SetValues(orientation.x, orientation.y, orientation.z);
    frame.Size.SetValues(size.x, size.y, size.z);
    frame.Evaluate(0.0);
    return frame;
}

// A registry served by the stand-in host's "LW Item Info" over the carrier scene.
using ItemFrameParentTest = CarrierSceneTest;

}  // namespace

TEST(ItemFrameTest, StartsAsAUnitEllipsoidAtTheOrigin) {
    const ItemFrame frame;
    EXPECT_EQ(frame.shape.Type(), ShapeType::Ellipsoid);
    EXPECT_FALSE(frame.degenerate);
    EXPECT_EQ(frame.Parent(), nullptr);
    EXPECT_EQ(frame.Size.Values(), (Vec3{1, 1, 1}));
    EXPECT_EQ(frame.Negate.minimum, 0.0);
    EXPECT_EQ(frame.Negate.maximum, 1.0);
    // A new frame answers without a first Evaluate; 0.99 and 1.01 bracket the semi-axis of 1.
    EXPECT_TRUE(frame.Contains({0, 0, 0.99}));
    EXPECT_FALSE(frame.Contains({0, 0, 1.01}));
}

TEST(ItemFrameTest, ATurnedBoxContainsPointsAlongItsTurnedLongAxis) {
    // Sizes are half extents: the heading of pi/2 lays the x extent of 2 along z, so 1.5 on z is
    // inside, while x now reaches only 1 and 1.5 there is outside.
    const ItemFrame frame = FrameOf(ShapeType::Box, {0, 0, 0}, {kPi / 2, 0, 0}, {2, 1, 1});
    EXPECT_TRUE(frame.Contains({0, 0, 1.5}));
    EXPECT_FALSE(frame.Contains({1.5, 0, 0}));
    EXPECT_FALSE(frame.degenerate);

    const ItemFrame moved = FrameOf(ShapeType::Ellipsoid, {10, 0, 0}, {0, 0, 0}, {2, 1, 1});
    // 11.9 is 1.9 from the centre at 10, just within the semi-axis of 2.
    EXPECT_TRUE(moved.Contains({11.9, 0, 0}));
    EXPECT_FALSE(moved.Contains({0, 0, 0}));
}

TEST(ItemFrameTest, ADegenerateFrameHoldsNothingAndNegatedEverything) {
    struct Case {
        const char* name;
        Vec3 size;
        bool degenerate;
    };
    // One axis below 1e-10 is enough to make the frame degenerate. The comparison is strict, so
    // exactly 1e-10 still counts as a usable size, and a negative size falls below the limit like
    // a zero one.
    const Case cases[] = {
        {"flat in y", {1, 0, 1}, true},
        {"below the tolerance", {1, 1, 0.5e-10}, true},
        {"negative", {-1, 1, 1}, true},
        {"at the tolerance", {1e-10, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemFrame frame = FrameOf(ShapeType::Sphere, {0, 0, 0}, {0, 0, 0}, c.size);
        EXPECT_EQ(frame.degenerate, c.degenerate);
        // The case at the tolerance checks only the flag; the containment rules below hold for
        // degenerate frames.
        if (!c.degenerate) continue;
        EXPECT_FALSE(frame.Contains({0, 0, 0}));
        frame.Negate.value = 1.0;
        frame.Evaluate(0.0);
        EXPECT_TRUE(frame.Contains({0, 0, 0}));
        EXPECT_TRUE(frame.Contains({100, -40, 3}));
    }
}

TEST(ItemFrameTest, NegateInvertsContainment) {
    ItemFrame frame = FrameOf(ShapeType::Sphere, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    frame.Negate.value = 0.25;  // any value but 0
    frame.Evaluate(0.0);
    EXPECT_FALSE(frame.Contains({0, 0, 0}));
    EXPECT_TRUE(frame.Contains({0, 2, 0}));
}

TEST(ItemFrameTest, ShapeSpaceIsRelativeAndTurnedBackExceptForASphere) {
    const Vec3 turn{kPi / 2, 0, 0};  // +x turns to -z
    const Vec3 world{5, 2, -1};
    ItemFrame frame = FrameOf(ShapeType::Box, {4, 2, 0}, turn, {3, 3, 3});
    ExpectNear(frame.worldPosition, {4, 2, 0});
    // The offset from the position is (1, 0, -1). Turning it back takes +x to +z and -z to +x,
    // which gives (1, 0, 1). The size of 3 does not divide the result: shape space keeps world
    // units.
    ExpectNear(frame.ToShapeSpace(world), {1, 0, 1});
    ExpectNear(frame.FromShapeSpace({1, 0, 1}), world);
    ExpectNear(frame.FromShapeSpace({1, 0, 0}), {4, 2, -1});

    // No Evaluate follows, so the conversions must look at the current type on each call. For a
    // sphere the offset stays (1, 0, -1), unturned.
    frame.shape.SetType(ShapeType::Sphere);
    ExpectNear(frame.ToShapeSpace(world), {1, 0, -1});
    ExpectNear(frame.FromShapeSpace({1, 0, -1}), world);

    // An unknown type is a sphere for the frame too.
    frame.shape.SetType(static_cast<ShapeType>(9));
    ExpectNear(frame.ToShapeSpace(world), {1, 0, -1});
}

// The conversions skip the quaternion products for an unrotated frame and take the inverses
// from the evaluation otherwise; either way they must give the bits the products give.
TEST(ItemFrameTest, ShapeSpaceGivesTheQuaternionProductsBitForBit) {
    const double inf = std::numeric_limits<double>::infinity();
    // Signed zeros, subnormals, huge values, infinities and NaN are where skipping a product can
    // show: in IEEE arithmetic infinity times 0 is NaN, and adding +0 to -0 loses the sign.
    const Vec3 points[] = {
        {0.0, -0.0, 0.0},  {-0.0, -0.0, -0.0}, {0.25, -1.5, 1.0},     {1e-310, -1e-310, 5e-324},
        {1e300, -1e300, 3}, {inf, 0.0, 1.0},    {0.0, -inf, -0.0},     {std::nan(""), 1.0, 2.0},
        {1.0, 2.0, -inf},
    };
    const struct {
        const char* name;
        Vec3 orientation;
    } frames[] = {{"unrotated", {0, 0, 0}}, {"turned", {0.3, -1.1, 2.0}}};
    for (const auto& f : frames) {
        // Sphere is left out because its conversions do not turn the offset, so the products below
        // would not match it.
        for (ShapeType type : {ShapeType::Box, ShapeType::Ellipsoid, ShapeType::Object}) {
            // At the origin, so that -0 survives the offset and shows in the turn.
            const ItemFrame frame = FrameOf(type, {0, 0, 0}, f.orientation, {1, 1, 1});
            for (const Vec3& p : points) {
                SCOPED_TRACE(std::string(f.name) + ", shape " + std::to_string(int(type)) + ", point " +
                             std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
                const Vec3 turnedBack = frame.inverseOrientation.RotateVector(p + frame.negatedPosition);
                const Vec3 turned = frame.worldOrientation.RotateVector(p);
                const Vec3 local = frame.ToShapeSpace(p);
                const Vec3 world = frame.FromShapeSpace(p);
                for (int axis = 0; axis < 3; ++axis) {
                    // Compares bit patterns because == takes -0 and +0 as equal and never finds a
                    // NaN equal to itself.
                    const auto bits = [axis](const Vec3& v) {
                        return std::bit_cast<uint64_t>(axis == 0 ? v.x : axis == 1 ? v.y : v.z);
                    };
                    EXPECT_EQ(bits(local), bits(turnedBack)) << "axis " << axis;
                    EXPECT_EQ(bits(frame.TurnToWorld(p)), bits(turned)) << "axis " << axis;
                    EXPECT_EQ(bits(world), bits(turned + frame.worldPosition)) << "axis " << axis;
                }
            }
        }
    }
}

TEST(ItemFrameTest, VelocitiesComeFromTheLastStep) {
    ItemFrame frame;
    frame.Evaluate(0.1);
    frame.Position.SetValues(1, 0, 0);
    frame.Orientation.SetValues(0.1, 0, 0);
    frame.Evaluate(0.2);
    EXPECT_NEAR(frame.dt, 0.1, 1e-15);
    // Moving 1 unit in 0.1 gives 10. The angular velocity is twice the sine of half the turn over
    // the step, so a turn of 0.1 gives about 0.9996 about +y, not exactly 1.
    ExpectNear(frame.velocity, {10, 0, 0}, 1e-12);
    ExpectNear(frame.angularVelocity, {0, 2 * std::sin(0.05) / 0.1, 0}, 1e-12);

    // A second evaluation at the same time is a step of length 0, which must give zero velocities
    // rather than a division by 0.
    frame.Evaluate(0.2);
    EXPECT_EQ(frame.velocity, (Vec3{}));
    EXPECT_EQ(frame.angularVelocity, (Vec3{}));
}

// Orientations taken from a matrix carry no sign of their own: past half a turn the one of
// the step before points the other way, and the turn between them must not flip with it.
TEST(ItemFrameTest, AngularVelocityKeepsItsSignAcrossHalfATurn) {
    ItemFrame frame;
    frame.Orientation.SetValues(3.0, 0, 0);
    frame.Evaluate(0.0);
    // Half of 3.0 is below pi/2 and half of 3.3 above it, so the cosine of the half angle changes
    // sign between the steps. The expected turn is still the short one of +0.3, about 2.99 per
    // second.
    frame.Orientation.SetValues(3.3, 0, 0);
    frame.Evaluate(0.1);
    ExpectNear(frame.angularVelocity, {0, 2 * std::sin(0.15) / 0.1, 0}, 1e-9);
}

TEST(ItemFrameTest, ResetStartsANewHistory) {
    ItemFrame frame;
    frame.Position.SetValues(3, 0, 0);
    frame.Evaluate(1.0);
    // Makes sure there is a velocity to clear, so the zero after Reset proves something.
    ASSERT_NE(frame.velocity, (Vec3{}));
    frame.Reset(5.0);
    EXPECT_EQ(frame.previousTime, 5.0);
    EXPECT_EQ(frame.dt, 0.0);
    EXPECT_EQ(frame.velocity, (Vec3{}));
    ExpectNear(frame.worldPosition, {3, 0, 0});
    frame.Evaluate(5.5);
    EXPECT_EQ(frame.velocity, (Vec3{}));  // no jump from the origin the reset cleared
}

TEST_F(ItemFrameParentTest, FollowsItsParentsWorldMatrix) {
    LayoutItem* carrier = registry.AcquireByName("Carrier");
    // Stops here if the scene has no such item, since a placement without the carrier would say
    // nothing about parents.
    ASSERT_NE(carrier->id, 0);
    carrier->Sample(0.0);
    ItemFrame frame;
    frame.shape.SetType(ShapeType::Box);
    frame.AdoptParent(carrier);
    frame.Position.SetValues(1, 0, 0);
    frame.Evaluate(0.0);

    // (1, 0, 0) scaled by 2, turned onto -z and moved by (5, 0, 0).
    ExpectNear(frame.worldPosition, {5, 0, -2});
    EXPECT_NEAR(frame.worldOrientation.w, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(frame.worldOrientation.y, std::sqrt(0.5), 1e-12);
    // The box's long side follows the parent's turn; its size does not take the parent's scale.
    EXPECT_TRUE(frame.Contains({5, 0, -2.9}));
    // The point is 1.5 from the centre along x: outside the half size of 1, but it would be inside
    // if the parent's scale of 2 applied.
    EXPECT_FALSE(frame.Contains({6.5, 0, -2}));
}

TEST_F(ItemFrameParentTest, TakesTheVelocityOfAMovingParent) {
    LayoutItem* mover = registry.AcquireByName("Mover");
    ItemFrame frame;
    frame.AdoptParent(mover);
    // Sampling comes before Reset so that the history starts at the mover's place at time 1, x =
    // 2. At 1.5 it stands at x = 3, and 1 unit in 0.5 gives the velocity of 2.
    registry.SampleAll(1.0);
    frame.Reset(1.0);
    registry.SampleAll(1.5);
    frame.Evaluate(1.5);
    ExpectNear(frame.worldPosition, {3, 0, 0}, 1e-9);
    ExpectNear(frame.velocity, {2, 0, 0}, 1e-9);
}

// A copy holds a reference of its own, so the item outlives whichever frame goes first.
TEST_F(ItemFrameParentTest, CopiesHoldTheirOwnParentReference) {
    LayoutItem* carrier = registry.AcquireByName("Carrier");
    auto frame = std::make_unique<ItemFrame>();
    // AdoptParent takes over the reference that AcquireByName returned instead of adding one, so
    // the count is 1 with this frame and 2 while the copy lives.
    frame->AdoptParent(carrier);
    {
        const ItemFrame copy(*frame);
        EXPECT_EQ(copy.Parent(), carrier);
        EXPECT_EQ(carrier->RefCount(), 2);
    }
    EXPECT_EQ(carrier->RefCount(), 1);
    const ItemFrame survivor(*frame);
    frame.reset();
    EXPECT_EQ(registry.FindByName("Carrier"), carrier);
    EXPECT_EQ(carrier->RefCount(), 1);

    ItemFrame replaced(survivor);
    // The copy raised the carrier's count to 2; adopting another parent must release that
    // reference, leaving the survivor's.
    replaced.AdoptParent(registry.AcquireByName("Mover"));
    EXPECT_EQ(carrier->RefCount(), 1);
    // Adopting null drops the last reference to the mover, and the registry then no longer finds
    // it.
    replaced.AdoptParent(nullptr);
    EXPECT_EQ(registry.FindByName("Mover"), nullptr);
}
