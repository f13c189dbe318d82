#include "engine/WindAction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/Random.h"
#include "tests/engine/ForceFixtures.h"

namespace {

using WindParentTest = ForceParentTest;

// The first values of the generator from a fresh seed, computed on their own:
// seed x 16807 mod (2^31 - 1), repeatedly.
const std::vector<int32_t> kFreshSequence = {520932930, 28925691,   822784415,  890459872,
                                              145532761, 2132723841, 1040043610, 1643550337};

// Where the generator stands: the index in kFreshSequence of the value it gives next.
int NextDrawIndex() {
    const int32_t next = RandomNext();
    for (size_t i = 0; i < kFreshSequence.size(); ++i)
        if (kFreshSequence[i] == next) return static_cast<int>(i);
    return -1;
}

WindAction WindWith(double forward, double swirl, double inward) {
    WindAction wind;
    wind.ForwardStrength.value = forward;
    wind.SwirlStrength.value = swirl;
    wind.InwardStrength.value = inward;
    return wind;
}

}  // namespace

TEST(WindAction, ANewWindBlowsAlongPlusZAtFive) {
    WindAction wind;
    EXPECT_EQ(wind.order, ActionOrder::kForces);
    EXPECT_EQ(wind.axis, (Vec3{0, 0, 1}));
    EXPECT_EQ(wind.worldOrigin, (Vec3{}));
    EXPECT_EQ(AccelerationOf(wind, {3, -2, 7}, {1, 2, 3}), (Vec3{0, 0, 5}));
    EXPECT_EQ(AccelerationOf(wind, {0, 0, 0}), (Vec3{0, 0, 5}));
}

// Along +Z a particle at offset r from the axis gets swirl s (r x axis) = s (r.y, -r.x, 0),
// and inward pull i ((r x axis) x axis) = -i (r.x, r.y, 0); neither falls off along the axis.
TEST(WindAction, SwirlAndInwardPullGrowWithTheDistanceFromTheAxis) {
    struct Case {
        double forward, swirl, inward;
        Vec3 position;
        Vec3 expected;
    };
    const Case cases[] = {
        {5, 2, 0, {3, 0, 0}, {0, -6, 5}},  // on +X, a positive swirl pushes toward -Y
        {5, 2, 0, {3, 0, 100}, {0, -6, 5}},
        {0, 0, 0.5, {3, 4, 7}, {-1.5, -2, 0}},
        {1, -1, 2, {3, 4, -7}, {-4 - 6, 3 - 8, 1}},
        {5, 2, 0.5, {0, 0, -9}, {0, 0, 5}},  // on the axis: neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.swirl << " " << c.inward << " at " << c.position.x << " " << c.position.y);
        WindAction wind = WindWith(c.forward, c.swirl, c.inward);
        EXPECT_EQ(AccelerationOf(wind, c.position), c.expected);
    }
}

TEST(WindAction, ThePlacementMovesTheCentreAndTurnsTheAxis) {
    WindAction wind = WindWith(2, 1, 0);
    wind.Position.SetValues(0, 10, 0);
    wind.Orientation.SetValues(kPi / 2, 0, 0);  // +Z onto +X
    wind.SetTime(0.0);
    ExpectNear(wind.axis, {1, 0, 0});
    EXPECT_EQ(wind.worldOrigin, (Vec3{0, 10, 0}));
    // Offset (0, 3, 0) from the centre: swirl (0, 3, 0) x (1, 0, 0) = (0, 0, -3).
    ExpectNear(AccelerationOf(wind, {5, 13, 0}), {2, 0, -3});
}

// m = u1 x Turbulence x F / (2^31 - 1), theta = u2 x 2pi / (2^31 - 1), phi likewise from u3;
// the gust (m cos phi sin theta, m sin phi sin theta, m cos theta) computed from the first
// six values of a fresh generator, on their own.
TEST(WindAction, TurbulenceDrawsThreeValuesPerParticleInRecordOrder) {
    WindAction wind;
    wind.Turbulence.value = 0.5;
    wind.ForwardStrength.value = 4.0;
    ParticleBuffer buffer;
    buffer.Resize(3);
    auto records = buffer.Records();
    MakeAlive(records[0], 0.0f, {}, {});
    MakeAlive(records[2], 0.0f, {}, {});  // record 1 is free and draws nothing
    wind.LinkGroup(buffer);
    wind.SetTime(0.0);
    SetRandomSeed();
    wind.ApplyToLinkedGroups();

    EXPECT_DOUBLE_EQ(records[0].acceleration.x, -0.030443329631358367);
    EXPECT_DOUBLE_EQ(records[0].acceleration.y, 0.027478732176684166);
    EXPECT_DOUBLE_EQ(records[0].acceleration.z, 4.0 + 0.483420156120353);
    EXPECT_DOUBLE_EQ(records[2].acceleration.x, 0.3422285808197454);
    EXPECT_DOUBLE_EQ(records[2].acceleration.y, -0.014788258094969756);
    EXPECT_DOUBLE_EQ(records[2].acceleration.z, 4.0 + 0.7552538121696127);
    EXPECT_EQ(records[1].acceleration, (Vec3{}));
    EXPECT_EQ(NextDrawIndex(), 6);
}

TEST(WindAction, NoTurbulenceDrawsNothingAndNoForwardStrengthGivesNoGusts) {
    WindAction calm;
    SetRandomSeed();
    EXPECT_EQ(AccelerationOf(calm, {1, 2, 3}), (Vec3{0, 0, 5}));
    EXPECT_EQ(NextDrawIndex(), 0);

    WindAction still = WindWith(0, 0, 0);
    still.Turbulence.value = 0.8;
    SetRandomSeed();
    EXPECT_EQ(AccelerationOf(still, {1, 2, 3}), (Vec3{}));
    EXPECT_EQ(NextDrawIndex(), 3);  // the gust is drawn, at length 0
}

TEST(WindAction, ParticlesOutsideTheRegionDrawNoGusts) {
    WindAction wind;
    wind.Turbulence.value = 0.5;
    wind.UseBoundingShape.value = 1.0;
    SetRandomSeed();
    EXPECT_EQ(AccelerationOf(wind, {5, 0, 0}), (Vec3{}));
    EXPECT_EQ(NextDrawIndex(), 0);
}

TEST_F(WindParentTest, AParentCarriesTheCentreAndTheAxis) {
    WindAction wind = WindWith(2, 1, 0);
    LayoutItem* carrier = registry.AcquireByName("Carrier");
    carrier->Sample(0.0);
    wind.AdoptParentItem(carrier);
    wind.Position.SetValues(1, 0, 0);
    wind.SetTime(0.0);
    // (1, 0, 0) scaled by 2, turned onto -Z and moved by (5, 0, 0); +Z turned onto +X.
    ExpectNear(wind.worldOrigin, {5, 0, -2});
    ExpectNear(wind.axis, {1, 0, 0});
    ExpectNear(AccelerationOf(wind, {5, 3, -2}), {2, 0, -3});

    LayoutItem* mover = registry.AcquireByName("Mover");
    wind.AdoptParentItem(mover);
    EXPECT_EQ(registry.FindByName("Carrier"), nullptr);  // the wind's reference was the last
    wind.Position.SetValues(0, 0, 0);
    registry.SampleAll(1.5);
    wind.SetTime(1.5);
    ExpectNear(wind.worldOrigin, {3, 0, 0}, 1e-9);
    ExpectNear(wind.axis, {0, 0, 1});
}
