#include "engine/SpawnerAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Envelope.h"
#include "tests/engine/ActionTestFixture.h"
#include "tests/engine/EmitterFixtures.h"
#include "tests/engine/EnvelopeFixtures.h"
#include "tests/engine/ParticleFixtures.h"

namespace {

using action_fixtures::ConstantForce;

constexpr double kFrame = 1.0 / 32.0;

// A Spawner at 32 frames per second that tests the parents group and spawns into the
// children group only; a birth rate of 32 gives one child per parent and frame.
class SpawnerTest : public ::testing::Test {
protected:
    SpawnerTest() : parents(world.AddGroup(4)), children(world.AddGroup(40)) {
        world.Activate(spawner);
        world.Register(spawner.accelerationSample);
        spawner.FindLink(parents)->value = 0.0;
        TestLink(children).value = 0.0;
        spawner.BirthRate.value = 32.0;
    }
    GroupLink& TestLink(const ParticleBuffer& group) {
        for (const auto& link : spawner.TestGroups)
            if (link->group == &group) return *link;
        ADD_FAILURE() << "no test link";
        return *spawner.TestGroups.front();
    }
    // Starts from a fresh seed with one parent, born at time 0.
    ParticleRecord& RestartWithParent(const Vec3& position, const Vec3& velocity) {
        world.Restart();
        ParticleRecord& parent = parents.Records()[0];
        MakeAlive(parent, 0.0f, position, velocity);
        return parent;
    }
    std::vector<uint32_t> ChildrenPerFrame(int frames) {
        std::vector<uint32_t> counts;
        for (int frame = 0; frame < frames; ++frame) {
            const uint32_t before = LiveCount(children);
            world.AdvanceFrames(1);
            counts.push_back(LiveCount(children) - before);
        }
        return counts;
    }

    SpawnerAction spawner;
    ConstantForce gravity{{0.0, -9.81, 0.0}};
    EmitterWorld world;
    ParticleBuffer& parents;
    ParticleBuffer& children;
};

}  // namespace

TEST_F(SpawnerTest, EveryParentSpawnsAWholeBatchAtEverySubStepOfTheTimeRange) {
    spawner.TestParameter = SpawnTest::SimulationTime;
    spawner.TestValueMin.value = 3 * kFrame;
    spawner.TestValueMax.value = 5 * kFrame;
    spawner.BirthRate.value = 64.0;
    RestartWithParent({}, {});
    MakeAlive(parents.Records()[2], 0.0f, {}, {});
    EXPECT_EQ(ChildrenPerFrame(7), (std::vector<uint32_t>{0, 0, 4, 4, 4, 0, 0}));

    // A test group whose weight is 0 takes no part; the carry still runs.
    TestLink(parents).value = 0.0;
    spawner.TestValueMax.value = 1.0;
    EXPECT_EQ(ChildrenPerFrame(2), (std::vector<uint32_t>{0, 0}));
}

TEST_F(SpawnerTest, ChildrenStartFromTheirParentAndInheritItsMotionAndSize) {
    spawner.TestParameter = SpawnTest::SimulationTime;
    spawner.TestValueMin.value = 0.0;
    spawner.TestValueMax.value = 1.0;
    spawner.InheritVelocity.value = 0.5;
    spawner.MinSizeFactor.value = 0.5;
    spawner.MaxSizeFactor.value = 1.5;
    spawner.Source.Position.SetValues(-1.0, 0.5, 2.0);
    RestartWithParent({10.0, 20.0, 30.0}, {1.0, 2.0, 3.0});
    parents.Details()[0].size = 2.0f;
    world.AdvanceFrames(1);

    ASSERT_EQ(LiveCount(children), 1u);
    const ParticleRecord& child = children.Records()[0];
    ExpectDoubleEq(children.Details()[0].birthPosition, {-0.986260633911658, 0.3199276736536012, 2.161954988190588});
    ExpectNear(child.velocity, {0.0960181251089175, 1.0399603450577377, 2.487589183311545}, 1e-13);
    ExpectNear(child.position, {9.016739932497995, 20.352426434436655, 32.23969215016907}, 1e-13);
    EXPECT_EQ(children.Details()[0].size, 1.8293054103851318f);

    // Without inheritance the children appear at the source, with the Fountain's motion only.
    spawner.TestInherit.value = 0.0;
    spawner.Source.Position.SetValues(0.0, 0.0, 0.0);
    spawner.MaxBirthSpeed.value = 1.0;
    spawner.MaxSpreadAngle.value = 0.0;
    world.AdvanceFrames(1);
    const ParticleRecord& orphan = children.Records()[1];
    ExpectNear(orphan.velocity, {0.0, 0.0, 1.0}, 1e-15);
    const Vec3 born = children.Details()[1].birthPosition;
    EXPECT_LE(born.Length(), 1.0);
    EXPECT_EQ(orphan.position, born + orphan.velocity * kFrame);
}

TEST_F(SpawnerTest, EachTestMeasuresItsOwnValueOfTheParent) {
    world.Activate(gravity);
    struct Case {
        SpawnTest test;
        double min;
        double max;
        float collisionTime;
        std::vector<uint32_t> perFrame;
    };
    // The parent is born at 0, moves at 5 units per second and falls under gravity; its
    // acceleration is that of the sub-step before, so none in the first.
    const Case cases[] = {
        {SpawnTest::Age, 2 * kFrame, 3 * kFrame, kNoTime, {0, 1, 1, 0}},
        {SpawnTest::CollisionAge, 0.0, 2 * kFrame, static_cast<float>(kFrame), {1, 1, 1, 0}},
        {SpawnTest::CollisionAge, 0.0, 1.0, kNoTime, {0, 0, 0, 0}},  // never collided
        {SpawnTest::CollisionAge, -1e9, 1e9, kNoTime, {0, 0, 0, 0}},  // whatever the range
        {SpawnTest::Speed, 4.9, 5.01, kNoTime, {1, 1, 0, 0}},
        {SpawnTest::Acceleration, 9.8, 9.82, kNoTime, {0, 1, 1, 1}},
        {SpawnTest::Acceleration, 0.0, 0.0, kNoTime, {1, 0, 0, 0}},
        {static_cast<SpawnTest>(7), -1e9, 1e9, kNoTime, {0, 0, 0, 0}},
        {SpawnTest::Age, 1.0, 0.0, kNoTime, {0, 0, 0, 0}},  // an empty range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "test " << static_cast<int>(c.test) << " in [" << c.min << ", " << c.max
                                        << "]");
        spawner.TestParameter = c.test;
        spawner.TestValueMin.value = c.min;
        spawner.TestValueMax.value = c.max;
        RestartWithParent({}, {0.0, 0.0, 5.0});
        parents.Collisions()[0].collisionTime = c.collisionTime;
        EXPECT_EQ(ChildrenPerFrame(4), c.perFrame);
    }
}

TEST_F(SpawnerTest, LinkingAGroupMakesItBothATargetAndATestGroup) {
    ParticleBuffer third;
    third.Resize(2);
    spawner.LinkGroup(third);
    ASSERT_NE(spawner.FindLink(third), nullptr);
    EXPECT_EQ(TestLink(third).value, 1.0);
    spawner.FindLink(third)->value = 0.25;
    TestLink(third).value = 0.5;
    spawner.LinkGroup(third);  // already linked: both weights stay
    EXPECT_EQ(spawner.TestGroups.size(), 3u);
    EXPECT_EQ(spawner.FindLink(third)->value, 0.25);

    SpawnerAction copy(spawner);
    ASSERT_EQ(copy.TestGroups.size(), 3u);
    EXPECT_EQ(copy.TestGroups[2]->group, &third);
    EXPECT_EQ(copy.TestGroups[2]->value, 0.5);
    EXPECT_EQ(copy.accelerationSample.owner, &copy);

    spawner.UnlinkGroup(third);
    EXPECT_EQ(spawner.FindLink(third), nullptr);
    EXPECT_EQ(spawner.TestGroups.size(), 2u);
    spawner.LinkGroup(third);
    EXPECT_EQ(TestLink(third).value, 1.0);
    spawner.UnlinkGroup(third);
}

// The test weights are animated like every other value, and the Spawner owns them: under the
// sanitizer build a test weight with an envelope would show as a leak if it were not freed.
TEST_F(SpawnerTest, TestWeightsFollowTheirEnvelopesAndAreFreedWithTheSpawner) {
    auto copy = std::make_unique<SpawnerAction>(spawner);
    GroupLink& weight = *copy->TestGroups[0];
    weight.SetKind(ParameterKind::Envelope);
    for (double t : {0.0, 1.0}) ASSERT_NE(weight.EnvelopeSource()->InsertKey(Key(t, {t}, 0)), nullptr);
    copy->TestValueMin.SetKind(ParameterKind::Envelope);
    copy->SetTime(1.0);
    EXPECT_DOUBLE_EQ(weight.value, 1.0);
    copy->SetTime(0.0);
    EXPECT_DOUBLE_EQ(weight.value, 0.0);
    copy.reset();
}
