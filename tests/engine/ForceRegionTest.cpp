// The region rule, as each force action applies it: while its switch is above 0 a particle
// feels the force only where the bounding frame holds it (inverted by the frame's Negate), in
// full wherever it does; at 0 the frame is ignored.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DragAction.h"
#include "engine/FlockingAction.h"
#include "engine/ForceFieldAction.h"
#include "engine/GravityAction.h"
#include "engine/WindAction.h"
#include "tests/engine/ForceFixtures.h"

namespace {

struct Region {
    std::string name;
    std::unique_ptr<ParticleAction> action;
    Parameter* usage;
    ItemFrame* frame;
};

template <class Action>
Region RegionOf(const char* name, Parameter Action::*usage) {
    auto action = std::make_unique<Action>();
    Region region{name, nullptr, &((*action).*usage), &action->BoundingShape};
    region.action = std::move(action);
    return region;
}

std::vector<Region> EveryForce() {
    std::vector<Region> regions;
    regions.push_back(RegionOf<GravityAction>("gravity", &GravityAction::BoundingShapeUsage));
    regions.push_back(RegionOf<DragAction>("drag", &DragAction::BoundingShapeUsage));
    regions.push_back(RegionOf<WindAction>("wind", &WindAction::UseBoundingShape));
    regions.push_back(RegionOf<ForceFieldAction>("force field", &ForceFieldAction::BoundingShapeUsage));
    regions.push_back(RegionOf<FlockingAction>("flocking", &FlockingAction::BoundingShapeUsage));
    return regions;
}

// A box of half size 1 around (2, 0, 0); every force reaches both probes (the drag through
// the probes' velocity, the field from its point at the origin, the flocking toward its goal
// there).
const Vec3 kInside{2, 0.5, 0.5};
const Vec3 kOutside{-2, 0.5, 0.5};
const Vec3 kVelocity{1, 2, 3};

void PlaceBox(ItemFrame& frame, double x) {
    frame.shape.SetType(ShapeType::Box);
    frame.Position.SetValues(x, 0, 0);
}

}  // namespace

TEST(ForceRegion, TheSwitchLimitsEveryForceToItsFrame) {
    for (Region& r : EveryForce()) {
        SCOPED_TRACE(r.name);
        ParticleAction& action = *r.action;
        PlaceBox(*r.frame, 2);
        const Vec3 inside = AccelerationOf(action, kInside, kVelocity);
        const Vec3 outside = AccelerationOf(action, kOutside, kVelocity);
        ASSERT_NE(inside, Vec3{});
        ASSERT_NE(outside, Vec3{});

        r.usage->value = 0.5;  // a switch, not a weight: the full force inside
        EXPECT_EQ(AccelerationOf(action, kInside, kVelocity), inside);
        EXPECT_EQ(AccelerationOf(action, kOutside, kVelocity), Vec3{});

        r.frame->Negate.value = 1.0;
        EXPECT_EQ(AccelerationOf(action, kInside, kVelocity), Vec3{});
        EXPECT_EQ(AccelerationOf(action, kOutside, kVelocity), outside);

        r.usage->value = 0.0;
        EXPECT_EQ(AccelerationOf(action, kInside, kVelocity), inside);
        EXPECT_EQ(AccelerationOf(action, kOutside, kVelocity), outside);
    }
}

TEST(ForceRegion, ADegenerateFrameHoldsNothingUnlessNegated) {
    for (Region& r : EveryForce()) {
        SCOPED_TRACE(r.name);
        ParticleAction& action = *r.action;
        PlaceBox(*r.frame, 2);
        const Vec3 inside = AccelerationOf(action, kInside, kVelocity);
        r.usage->value = 1.0;
        r.frame->Size.SetValues(1, 0, 1);
        EXPECT_EQ(AccelerationOf(action, kInside, kVelocity), Vec3{});
        r.frame->Negate.value = 1.0;
        EXPECT_EQ(AccelerationOf(action, kInside, kVelocity), inside);
    }
}

// The frame is evaluated at every time the action is given while the switch is on, so it
// follows its own animated values.
TEST(ForceRegion, TheFrameFollowsItsValuesWhileTheSwitchIsOn) {
    for (Region& r : EveryForce()) {
        SCOPED_TRACE(r.name);
        ParticleAction& action = *r.action;
        PlaceBox(*r.frame, 2);
        r.usage->value = 1.0;
        ASSERT_NE(AccelerationOf(action, kInside, kVelocity, 0.5), Vec3{});
        PlaceBox(*r.frame, -2);
        EXPECT_EQ(AccelerationOf(action, kInside, kVelocity, 1.0), Vec3{});
        EXPECT_NE(AccelerationOf(action, kOutside, kVelocity, 1.0), Vec3{});
        EXPECT_EQ(r.frame->previousTime, 1.0);
    }
}
