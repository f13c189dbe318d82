#include "engine/HairAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/GeometryCache.h"
#include "host/Host.h"
#include "tests/engine/EmitterFixtures.h"
#include "tests/engine/ParticleFixtures.h"
#include "tests/host/QuietHost.h"

namespace {

// Hair on one group of a Simulation at 32 frames per second: a growth rate of 32 gives every
// strand one particle per frame.
class HairTest : public ::testing::Test {
protected:
    HairTest() : group(world.AddGroup(50)) {
        world.Activate(hair);
        world.Register(hair.dynamics);
        hair.BirthRate.value = 32.0;
    }
    ParticleRecord& Record(uint32_t i) { return group.Records()[i]; }
    ParticleDetails& Details(uint32_t i) { return group.Details()[i]; }
    Vec3 Root(uint32_t strand) const {
        return hair.Source.worldMatrix.TransformPoint(hair.Strands()[strand].rootPoint);
    }
    // The chain 2 -> 1 -> 0 of one strand, laid out by hand from its root, with nothing
    // added to any acceleration yet.
    void LayOutThreeParticles() {
        hair.NumRoots = 1;
        world.Restart();
        world.AdvanceFrames(3);
        ASSERT_EQ(Record(2).chainLink, 1);
        ASSERT_EQ(Record(1).chainLink, 0);
        Record(2).position = Root(0) + Vec3{5.0, 5.0, 5.0};
        Record(1).position = Root(0) + Vec3{3.0, 0.0, 4.0};
        Record(0).position = Root(0) + Vec3{3.0, 0.0, 6.0};
        Details(1).strandParameter = 4.0f;
        Details(0).strandParameter = 1.0f;
        for (uint32_t i = 0; i < 3; ++i) Record(i).acceleration = {};
    }

    HairAction hair;
    EmitterWorld world;
    ParticleBuffer& group;
};

}  // namespace

TEST_F(HairTest, TwoFramesGrowTwoStrandsAsTheFormulasGive) {
    hair.NumRoots = 2;
    hair.MinBirthSpeed.value = 1.0;
    hair.MaxBirthSpeed.value = 2.0;
    hair.MinSpreadAngle.value = 0.2;
    hair.MaxSpreadAngle.value = 0.6;
    hair.Source.Position.SetValues(1.0, 2.0, 3.0);
    hair.Source.Orientation.SetValues(0.3, 0.0, 0.0);
    hair.Source.Size.SetValues(0.5, 0.5, 0.5);
    hair.BasisDirection.SetValues(0.1, 0.2, 0.0);
    world.Restart();
    world.AdvanceFrames(2);

    ASSERT_EQ(LiveCount(group), 4u);
    const Vec3 roots[] = {{1.0304933446707827, 1.9099638368268006, 3.0753306247542764},
                          {0.9940591759923654, 2.207133051272313, 2.9933052922215517}};
    const Vec3 velocities[] = {{0.8896368756222794, -0.213127228810418, 1.1688855336686113},
                               {0.5673052454910867, -0.3814023507166646, 0.7717026452421929}};
    const Vec3 positions[] = {{1.058294497033979, 1.903303610926475, 3.1118582976814206},
                              {1.0117874649139618, 2.195214227812417, 3.01742099988537}};
    const float restLengths[] = {0.046384625136852264f, 0.03221673518419266f};
    const Quaternion orientation{0.9751703272018158, 0.09784339500725572, 0.19767681165408385, -0.019833838076209875};
    for (uint32_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(testing::Message() << "strand " << s);
        const ParticleRecord& released = Record(s);
        const ParticleRecord& newest = Record(s + 2);
        EXPECT_EQ(released.birthTime, static_cast<float>(1.0 / 32.0));
        ExpectDoubleEq(Details(s).birthPosition, roots[s]);
        ExpectNear(released.velocity, velocities[s], 1e-13);
        ExpectNear(released.position, positions[s], 1e-13);
        EXPECT_FLOAT_EQ(Details(s).strandParameter, restLengths[s]);
        EXPECT_FALSE(IsFrozen(released));
        EXPECT_EQ(released.chainLink, -1);
        // The first segment is still of length 0, so no spring acts yet.
        EXPECT_EQ(released.acceleration, Vec3{});

        ExpectDoubleEq(newest.position, roots[s]);
        EXPECT_EQ(newest.velocity, Vec3{});
        EXPECT_TRUE(IsFrozen(newest));
        EXPECT_EQ(newest.chainLink, static_cast<int32_t>(s));
        EXPECT_EQ(newest.birthTime, static_cast<float>(2.0 / 32.0));
        EXPECT_EQ(Details(s + 2).size, 1.0f);
        ExpectNear(Details(s + 2).orientation.RotateVector({0.0, 0.0, 1.0}), orientation.RotateVector({0.0, 0.0, 1.0}), 1e-13);
    }
    EXPECT_TRUE(IsFree(Record(4)));
}

TEST_F(HairTest, SpringsPullAlongEachSegmentAndBendItTowardsTheOneBefore) {
    LayOutThreeParticles();
    hair.dynamics.ApplyToLinkedGroups();

    // The root holds the newest particle. The first segment, (3, 0, 4) of rest length 4, is
    // pulled by -100 x (5 - 4) / 5 on both ends and bent from +z by (1 - 0.8) / 2 x 10 / 5
    // along (-0.8, 0, 0.6); the second, (0, 0, 2) of rest length 1, by -100 x (2 - 1) / 2, and
    // bent from the first segment's direction by (1 - 0.8) / 2 x 10 / 2 along +x.
    EXPECT_EQ(Record(2).position, Root(0));
    ExpectNear(Record(2).acceleration, {60.0, 0.0, 80.0}, 1e-12);
    ExpectNear(Record(1).acceleration, {-60.0 - 0.16, 0.0, -80.0 + 0.12 + 100.0}, 1e-12);
    ExpectNear(Record(0).acceleration, {0.5, 0.0, -100.0}, 1e-12);
}

TEST_F(HairTest, RootsAreHeldOnlyWhenAnchoredAndSpringsActOnlyWhenConstrained) {
    LayOutThreeParticles();
    const Vec3 moved = Record(2).position;
    hair.AnchorRoots.value = 0.0;
    hair.UseConstraints.value = 0.0;
    hair.dynamics.ApplyToLinkedGroups();
    EXPECT_EQ(Record(2).position, moved);
    EXPECT_FALSE(IsFrozen(Record(2)));
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Record(i).acceleration, Vec3{});

    // Anchored, the root follows the source.
    hair.AnchorRoots.value = 1.0;
    hair.Source.Position.SetValues(0.0, 7.0, 0.0);
    hair.SetTime(hair.time + 1.0 / 32.0);
    hair.dynamics.ApplyToLinkedGroups();
    EXPECT_EQ(Record(2).position, Root(0));
    EXPECT_EQ(Record(2).position.y, 7.0 + hair.Strands()[0].rootPoint.y);
}

TEST_F(HairTest, ACycleOfChainLinksEndsTheWalk) {
    LayOutThreeParticles();
    Record(0).chainLink = 2;
    hair.dynamics.ApplyToLinkedGroups();
    for (uint32_t i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(Record(i).acceleration.Length()));
}

// The springs stop at the first particle of the chain that is no longer alive, and a Hair
// switched off moves nothing of its strands.
TEST_F(HairTest, ADeadParticleEndsTheStrandAndADisabledHairHoldsNone) {
    LayOutThreeParticles();
    Kill(Record(0), 0.1f);
    hair.dynamics.ApplyToLinkedGroups();
    EXPECT_NE(Record(1).acceleration, Vec3{});
    EXPECT_EQ(Record(0).acceleration, Vec3{});

    LayOutThreeParticles();
    const Vec3 moved = Record(2).position;
    hair.enabled = false;
    hair.dynamics.ApplyToLinkedGroups();
    EXPECT_EQ(Record(2).position, moved);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Record(i).acceleration, Vec3{}) << "record " << i;
}

TEST_F(HairTest, ARootRecordTakenByAnotherParticleIsLeftToIt) {
    LayOutThreeParticles();
    Kill(Record(2), 0.1f);
    // Killed but not yet released, the root still holds its strand.
    Record(2).position = {};
    hair.dynamics.ApplyToLinkedGroups();
    EXPECT_EQ(Record(2).position, Root(0));
    EXPECT_NE(Record(1).acceleration, Vec3{});
    for (uint32_t i = 0; i < 3; ++i) Record(i).acceleration = {};

    world.simulation.ReleaseStep().ApplyToGroup(group);
    const Vec3 elsewhere{9.0, 9.0, 9.0};
    MakeAlive(Record(2), 0.2f, elsewhere, {});
    hair.dynamics.ApplyToLinkedGroups();
    EXPECT_EQ(Record(2).position, elsewhere);
    EXPECT_EQ(Record(2).acceleration, Vec3{});
    EXPECT_EQ(Record(1).acceleration, Vec3{});
}

TEST_F(HairTest, StrandsLeaveAlongTheWorldNormalAtTheirRoots) {
    hair.NumRoots = 5;
    hair.Source.type = SourceType::EllipseSurface;
    hair.Source.UseNormals.value = 1.0;
    hair.Source.Position.SetValues(-2.0, 1.0, 0.5);
    hair.Source.Orientation.SetValues(0.9, -0.5, 1.3);
    hair.MinBirthSpeed.value = 3.0;
    hair.MaxBirthSpeed.value = 3.0;
    world.Restart();
    world.AdvanceFrames(2);
    for (uint32_t s = 0; s < 5; ++s) {
        SCOPED_TRACE(testing::Message() << "strand " << s);
        Vec3 outward = Root(s) - hair.Source.worldPosition;
        outward.Normalize();
        ExpectNear(Details(s + 5).orientation.RotateVector({0.0, 0.0, 1.0}), outward, 1e-12);
        ExpectNear(Record(s).velocity, outward * 3.0, 1e-12);
    }
}

TEST_F(HairTest, EveryStrandGrowsTheCountOfOneAndNothingGrowsWithoutStrands) {
    struct Case {
        uint32_t roots;
        double rate;
        double useStrands;
        uint32_t count;
        uint32_t born;
    };
    const Case cases[] = {
        {3, 64.0, 1.0, 6, 6},
        {3'000'000'000u, 64.0, 1.0, std::numeric_limits<uint32_t>::max(), 0},  // strands not made
        {0, 64.0, 1.0, 0, 0},
        {3, 64.0, 0.0, 6, 0},  // without strands no hair particle is born
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.roots << " roots, use strands " << c.useStrands);
        HairAction action;
        ParticleBuffer buffer;
        buffer.Resize(10);
        action.NumRoots = c.roots;
        if (c.roots < 100) action.MakeChains();
        action.BirthRate.value = c.rate;
        action.UseStrands.value = c.useStrands;
        action.SetTime(1.0 / 32.0);
        EXPECT_EQ(action.birthCount, c.count);
        action.Emit(buffer);
        EXPECT_EQ(LiveCount(buffer), c.born);
    }
}

// A particle released from its root at the second birth takes the growth velocity along +z
// and half the source's motion of 1 along x over the frame. Its rest length, the distance it
// grows away from the root in one birth interval (3 / 32), is kept only while the constraints
// are on and the rate is positive: a carry can still give a birth after the rate fell to 0.
TEST(HairActionTest, AReleasedParticleTakesTheSourcesMotionAndARestLengthOnlyWhileConstrained) {
    constexpr double kFrame = 1.0 / 32.0;
    const struct {
        double useConstraints;
        double secondRate;
        double carry;  // births carried into the second step
        float restLength;
    } cases[] = {{1.0, 32.0, 0.0, 0.09375f}, {0.0, 32.0, 0.0, 0.0f}, {1.0, 0.0, 1.0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "constraints " << c.useConstraints << ", rate " << c.secondRate);
        HairAction hair;
        ParticleBuffer buffer;
        buffer.Resize(4);
        hair.NumRoots = 1;
        hair.MinBirthSpeed.value = 3.0;
        hair.MaxBirthSpeed.value = 3.0;
        hair.InheritVelocity.value = 0.5;
        hair.UseConstraints.value = c.useConstraints;
        hair.BirthRate.value = 32.0;
        hair.Reset(0.0);
        hair.SetTime(kFrame);
        hair.Emit(buffer);
        hair.Source.Position.SetValues(1.0, 0.0, 0.0);
        hair.BirthRate.value = c.secondRate;
        hair.birthCarry = c.carry;
        hair.SetTime(2 * kFrame);
        hair.Emit(buffer);
        ASSERT_EQ(LiveCount(buffer), 2u);
        ExpectNear(buffer.Records()[0].velocity, {16.0, 0.0, 3.0}, 1e-9);
        EXPECT_FLOAT_EQ(buffer.Details()[0].strandParameter, c.restLength);
    }
}

TEST(HairActionTest, ACopyDrawsNewRootsAndHasDynamicsOfItsOwn) {
    HairAction hair;
    hair.NumRoots = 3;
    hair.MakeChains();
    HairAction copy(hair);
    ASSERT_EQ(copy.Strands().size(), 3u);
    EXPECT_EQ(copy.dynamics.owner, &copy);
    EXPECT_EQ(copy.dynamics.order, ActionOrder::kForces);
    EXPECT_NE(copy.Strands()[0].rootPoint, hair.Strands()[0].rootPoint);
    EXPECT_EQ(copy.BirthRate.value, 30.0);
}

// Every particle of a strand takes its root's colour, drawn once with the root, while
// UseSourceColor is on; the birth colour otherwise. The source is one pixel of red 5, green
// 100 and blue 200 (red in the low byte).
TEST(HairActionTest, ParticlesTakeTheColourOfTheirRootOnlyWhileUseSourceColorIsOn) {
    Host host(QuietHost());
    host.Images().Add(HostImage{"Dot.png", 1, 1, {5, 100, 200}});
    GeometryCache cache;
    cache.SetGlobalLookup(host.Lookup());
    const struct {
        double useSourceColor;
        uint32_t color;
    } cases[] = {{1.0, 0x00C86405u}, {0.0, 0x00112233u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useSourceColor);
        HairAction hair;
        hair.Source.type = SourceType::Bitmap;
        ASSERT_TRUE(hair.Source.LoadFile("Dot.png", cache));
        hair.NumRoots = 2;
        hair.MakeChains();
        hair.BirthColor = 0x00112233u;
        hair.UseSourceColor.value = c.useSourceColor;
        hair.BirthRate.value = 32.0;
        ParticleBuffer buffer;
        buffer.Resize(4);
        hair.SetTime(1.0 / 32.0);
        hair.Emit(buffer);
        ASSERT_EQ(LiveCount(buffer), 2u);
        for (uint32_t i = 0; i < 2; ++i) EXPECT_EQ(buffer.Records()[i].baseColor, c.color) << "record " << i;
    }
}
