#include "engine/ForceFieldAction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ForceFixtures.h"

namespace {

using ForceFieldParentTest = ForceParentTest;

ForceFieldAction FieldOf(ForceFieldShape shape, double strength, double exponent) {
    ForceFieldAction field;
    field.FieldShape = shape;
    field.Strength.value = strength;
    field.FalloffExponent.value = exponent;
    return field;
}

}  // namespace

TEST(ForceFieldAction, ANewFieldIsAPointAtTheOriginFallingOffWithTheCube) {
    ForceFieldAction field;
    EXPECT_EQ(field.order, ActionOrder::kForces);
    EXPECT_EQ(field.FieldShape, ForceFieldShape::Point);
    EXPECT_FALSE(field.negligible);
    EXPECT_EQ(AccelerationOf(field, {1, 0, 0}), (Vec3{0.125, 0, 0}));
    EXPECT_EQ(AccelerationOf(field, {0, 3, 0}), (Vec3{0, 1.0 / 64, 0}));
}

// Strength x (distance + 1) ^ exponent along the direction away from the field; a field placed
// unturned at the origin, so a line is the Z axis and a plane faces +Z.
TEST(ForceFieldAction, FalloffOfPointsLinesAndPlanes) {
    struct Case {
        ForceFieldShape shape;
        double strength, exponent;
        Vec3 position;
        Vec3 expected;
    };
    const auto point = ForceFieldShape::Point;
    const auto line = ForceFieldShape::Line;
    const auto plane = ForceFieldShape::Plane;
    const Case cases[] = {
        {point, 2, -2, {0, 0, -3}, {0, 0, -0.125}},
        {point, 1, -3, {0, 0, 0}, {0, 0, 0}},          // on the point: no direction, nothing
        {point, -1, -3, {1, 0, 0}, {-0.125, 0, 0}},    // a negative strength pulls
        {point, 1, 1, {0, 3, 0}, {0, 4, 0}},           // a positive exponent grows with distance
        {point, 3, 0, {0, 0, 2}, {0, 0, 3}},             // exponent 0: no falloff
        {line, 1, -3, {0, 3, 7}, {0, 1.0 / 64, 0}},    // only the offset from the line counts
        {line, 1, -3, {3, 0, -5}, {1.0 / 64, 0, 0}},
        {line, 1, -3, {0, 0, 7}, {0, 0, 0}},           // on the line
        {plane, 1, -3, {1, 2, 3}, {0, 0, 1.0 / 64}},   // along the normal whatever the offset
        {plane, 2, -1, {-5, 9, 1}, {0, 0, 1}},
        {plane, 1, -3, {1, 2, 0}, {0, 0, 0}},          // on the plane
        {plane, 1, -3, {1, 2, -3}, {0, 0, 0}},         // behind it
        {static_cast<ForceFieldShape>(7), 1, -3, {1, 0, 0}, {0.125, 0, 0}},  // an unknown shape is a point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.shape) << " at " << c.position.x << " " << c.position.y
                                        << " " << c.position.z);
        ForceFieldAction field = FieldOf(c.shape, c.strength, c.exponent);
        EXPECT_EQ(AccelerationOf(field, c.position), c.expected);
    }
}

TEST(ForceFieldAction, ANegligibleStrengthDoesNothingAtAll) {
    for (double strength : {0.0, 9e-11, -9e-11}) {
        SCOPED_TRACE(strength);
        ForceFieldAction field = FieldOf(ForceFieldShape::Point, strength, 0);
        EXPECT_EQ(AccelerationOf(field, {1, 0, 0}), (Vec3{}));
        EXPECT_TRUE(field.negligible);
    }
    ForceFieldAction faint = FieldOf(ForceFieldShape::Point, 1e-10, 0);
    EXPECT_EQ(AccelerationOf(faint, {1, 0, 0}), (Vec3{1e-10, 0, 0}));
    EXPECT_FALSE(faint.negligible);
}

TEST(ForceFieldAction, ThePlacementMovesThePointAndTurnsLinesAndPlanes) {
    // Heading pi/2 turns +Z onto +X: the line runs along x, the plane faces +X.
    struct Case {
        ForceFieldShape shape;
        Vec3 position;
        Vec3 expected;
    };
    const Case cases[] = {
        {ForceFieldShape::Point, {1, 1, 4}, {0, 0, 1.0 / 64}},  // a point ignores the turn
        {ForceFieldShape::Line, {9, 1, 4}, {0, 0, 1.0 / 64}},
        {ForceFieldShape::Plane, {4, 9, 9}, {1.0 / 64, 0, 0}},
        {ForceFieldShape::Plane, {0, 9, 9}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        ForceFieldAction field = FieldOf(c.shape, 1, -3);
        field.Position.SetValues(1, 1, 1);
        field.Orientation.SetValues(kPi / 2, 0, 0);
        ExpectNear(AccelerationOf(field, c.position), c.expected);
        EXPECT_EQ(field.worldOrigin, (Vec3{1, 1, 1}));
    }
}

TEST_F(ForceFieldParentTest, AParentCarriesTheField) {
    ForceFieldAction field = FieldOf(ForceFieldShape::Line, 1, -3);
    LayoutItem* carrier = registry.AcquireByName("Carrier");
    carrier->Sample(0.0);
    field.AdoptParentItem(carrier);
    field.Position.SetValues(1, 0, 0);
    // The origin goes to (5, 0, -2) and the line turns onto x: (9, 0, -5) is 3 below it.
    ExpectNear(AccelerationOf(field, {9, 0, -5}), {0, 0, -1.0 / 64});
    ExpectNear(field.worldOrigin, {5, 0, -2});
    EXPECT_NEAR(field.worldRotation.w, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(field.worldRotation.y, std::sqrt(0.5), 1e-12);
}

// A copy holds a reference of its own, so the item outlives whichever field goes first.
TEST_F(ForceFieldParentTest, CopiesHoldTheirOwnParentReference) {
    LayoutItem* carrier = registry.AcquireByName("Carrier");
    auto field = std::make_unique<ForceFieldAction>();
    field->AdoptParentItem(carrier);
    field->FieldShape = ForceFieldShape::Plane;
    field->enabled = false;
    {
        const ForceFieldAction copy(*field);
        EXPECT_EQ(copy.ParentItem(), carrier);
        EXPECT_EQ(copy.FieldShape, ForceFieldShape::Plane);
        EXPECT_TRUE(copy.enabled);
        EXPECT_EQ(carrier->RefCount(), 2);
    }
    EXPECT_EQ(carrier->RefCount(), 1);
    const ForceFieldAction survivor(*field);
    field.reset();
    EXPECT_EQ(registry.FindByName("Carrier"), carrier);
    EXPECT_EQ(carrier->RefCount(), 1);
}
