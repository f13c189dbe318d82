#include "engine/DeathWishAction.h"

#include <gtest/gtest.h>

#include "foundation/Random.h"
#include "tests/engine/ActionTestFixture.h"

namespace {

using action_fixtures::ActionTest;

constexpr uint32_t kWhite = 0x00ffffffu;
constexpr int kTransparency = 3;
constexpr int kFadeLayer = 2;

class DeathWishActionTest : public ActionTest {
protected:
    DeathWishActionTest() { Activate(death); }

    // Record i alive and white since time 0, standing still at x = i.
    ParticleRecord& Born(int i, const Vec3& velocity = {}) {
        MakeAlive(Record(i), 0.0f, {static_cast<double>(i), 0, 0}, velocity);
        Record(i).baseColor = kWhite;
        return Record(i);
    }
    uint8_t FadeWeight(const ParticleRecord& record) {
        return record.colorLayers[ColorLayerWeightIndex(kTransparency, kFadeLayer)];
    }

    DeathWishAction death;
};

TEST_F(DeathWishActionTest, ByAgeAParticleDiesInTheFirstFrameThatReachesItsAge) {
    death.DeathValue.value = 0.25;  // 8 frames
    KeepKilledRecords();
    simulation.SetTime(0.0);
    ParticleRecord& record = Born(0, {1, 0, 0});
    record.chainLink = 5;
    buffer.Collisions()[0].collisionTime = 0.0f;

    simulation.AdvanceFrames(7);
    EXPECT_TRUE(IsLive(record));
    simulation.AdvanceFrames(1);  // 0.25 s: within the margin of the age
    EXPECT_TRUE(IsKilled(record));
    EXPECT_EQ(record.deathTime, 0.25f);
    EXPECT_TRUE(IsNoTime(buffer.Collisions()[0].collisionTime));
    EXPECT_EQ(record.baseColor, kFreeParticleColor);
    EXPECT_EQ(record.chainLink, -1);
    EXPECT_EQ(record.position, (Vec3{0.21875, 0, 0}));  // killed before it moved in frame 8
    EXPECT_EQ(FadeWeight(record), 0);
}

TEST_F(DeathWishActionTest, WithAFadeADyingParticleTurnsTransparentThenDies) {
    struct Expected {
        int frame;
        bool killed;
        uint8_t weight;
        uint32_t finalColor;
    };
    // The fade starts at frame 8 (0.25 s) and lasts 0.125 s: at frame 8 + k it has run k / 4,
    // and the weight is trunc(255 x). At its end the particle is killed, with the layer full.
    const Expected expected[] = {
        {8, false, 0, kWhite},          {9, false, 63, 0x3fffffffu}, {10, false, 127, 0x7fffffffu},
        {11, false, 191, 0xbfffffffu}, {12, true, 255, 0xff000000u},
    };
    death.DeathValue.value = 0.25;
    death.FadeDuration.value = 0.125;
    KeepKilledRecords();
    simulation.SetTime(0.0);
    ParticleRecord& record = Born(0, {1, 0, 0});
    int frame = simulation.AdvanceFrames(7);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.frame);
        frame = simulation.AdvanceFrames(e.frame - frame);
        EXPECT_EQ(IsKilled(record), e.killed);
        EXPECT_EQ(record.deathTime, e.killed ? 0.375f : 0.25f);
        EXPECT_EQ(FadeWeight(record), e.weight);
        EXPECT_EQ(record.colorLayers[ColorLayerValueIndex(kTransparency, kFadeLayer)], e.weight ? 255 : 0);
        EXPECT_EQ(record.finalColor, e.finalColor);
    }
    // A dying particle goes on moving: it stopped only at the kill in frame 12.
    EXPECT_EQ(record.position, (Vec3{11.0 / 32, 0, 0}));
}

TEST_F(DeathWishActionTest, AFadeOfNoLengthEndsWithoutLayingTheTransparency) {
    struct Case {
        float deathTime;  // the fade began then
        bool killed;
    };
    // The fade was cut to 0 while the particle was dying: a fade begun before now is over; one
    // stamped after now (a time that went back) is left until its time comes.
    const Case cases[] = {{0.0f, true}, {1.0f, false}};
    death.FadeDuration.value = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deathTime);
        simulation.SetTime(0.0);
        death.SetTime(0.5);
        ParticleRecord& record = Born(0);
        record.deathTime = c.deathTime;
        death.ApplyToGroup(buffer);
        EXPECT_EQ(IsKilled(record), c.killed);
        EXPECT_EQ(FadeWeight(record), 0);
        EXPECT_EQ(record.colorLayers[ColorLayerValueIndex(kTransparency, kFadeLayer)], 0);
    }
}

TEST_F(DeathWishActionTest, EachMethodKillsWhenItsConditionHolds) {
    struct Case {
        const char* what;
        DeathCondition method;
        double value;
        double time;
        Vec3 velocity;
        float collisionTime;
        bool dies;
    };
    const Case cases[] = {
        {"age reached", DeathCondition::Age, 0.25, 0.25, {}, kNoTime, true},
        {"age within the margin", DeathCondition::Age, 0.25, 0.249991, {}, kNoTime, true},
        {"age short of the margin", DeathCondition::Age, 0.25, 0.2499, {}, kNoTime, false},
        {"never collided", DeathCondition::CollisionAge, 0.25, 100.0, {}, kNoTime, false},
        {"collision age reached", DeathCondition::CollisionAge, 0.25, 0.75, {}, 0.5f, true},
        {"collision age short", DeathCondition::CollisionAge, 0.25, 0.7, {}, 0.5f, false},
        {"at rest is slow", DeathCondition::Slowness, 0.0, 1.0, {}, kNoTime, true},
        {"moving is not", DeathCondition::Slowness, 0.0, 1.0, {1e-9, 0, 0}, kNoTime, false},
        {"below the speed", DeathCondition::Slowness, 2.0, 1.0, {0, 1.5, 0}, kNoTime, true},
        {"every speed exceeds 0", DeathCondition::Quickness, 0.0, 1.0, {}, kNoTime, true},
        {"at the speed", DeathCondition::Quickness, 2.0, 1.0, {0, 2, 0}, kNoTime, true},
        {"below it", DeathCondition::Quickness, 2.0, 1.0, {0, 1.5, 0}, kNoTime, false},
        {"no such method", static_cast<DeathCondition>(7), 0.0, 1.0, {}, kNoTime, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        death.DeathMethod = c.method;
        death.DeathValue.value = c.value;
        simulation.SetTime(0.0);
        death.SetTime(c.time);
        ParticleRecord& record = Born(0, c.velocity);
        buffer.Collisions()[0].collisionTime = c.collisionTime;
        death.ApplyToGroup(buffer);
        EXPECT_EQ(IsKilled(record), c.dies);
    }
}

TEST_F(DeathWishActionTest, AProbabilityDrawIsMadeOnlyForParticlesThatMeetTheCondition) {
    // Slow particles at the even records meet the condition; the fast ones draw nothing. From
    // the initial seed the draws over 2^31 - 1 are 0.243, 0.013, 0.383, 0.415: at a
    // probability of 0.3 records 0 and 2 die, 4 and 6 live.
    death.DeathMethod = DeathCondition::Slowness;
    death.DeathValue.value = 1.0;
    death.Probability.value = 0.3;
    simulation.SetTime(0.0);
    for (int i = 0; i < 8; ++i) Born(i, {0, i % 2 == 0 ? 0.0 : 5.0, 0});
    SetRandomSeed(kRandomInitialSeed);

    simulation.AdvanceFrames(1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(IsLive(Record(i)), i != 0 && i != 2) << i;
    EXPECT_EQ(RandomNext(), 145532761);  // the fifth draw: four were made
}

TEST_F(DeathWishActionTest, OutsideTheBoundingShapeAParticleThatMeetsTheConditionDrawsNothing) {
    // Every particle is slow; only those at x = 0 and 1 lie in the unit sphere, and only their
    // draws (0.243 and 0.013 from the initial seed) are made: both die at a probability of 0.3.
    death.DeathMethod = DeathCondition::Slowness;
    death.DeathValue.value = 1.0;
    death.Probability.value = 0.3;
    death.BoundingShapeUsage.value = 1.0;
    death.BoundingShape.shape.SetType(ShapeType::Sphere);
    death.BoundingShape.Size.SetValues(1.5, 1.5, 1.5);
    simulation.SetTime(0.0);
    for (int i = 0; i < 4; ++i) Born(i);
    SetRandomSeed(kRandomInitialSeed);
    RandomNext();
    RandomNext();
    const int32_t third = RandomNext();
    SetRandomSeed(kRandomInitialSeed);

    simulation.AdvanceFrames(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(IsLive(Record(i)), i >= 2) << i;
    EXPECT_EQ(RandomNext(), third);
}

TEST_F(DeathWishActionTest, CertainProbabilitiesDrawNothing) {
    for (double probability : {0.0, 1.0}) {
        SCOPED_TRACE(probability);
        death.Probability.value = probability;
        death.DeathMethod = DeathCondition::Quickness;
        death.DeathValue.value = 0.0;
        simulation.SetTime(0.0);
        ParticleRecord& record = Born(0);
        SetRandomSeed(kRandomInitialSeed);
        simulation.AdvanceFrames(1);
        EXPECT_EQ(IsLive(record), probability == 0.0);
        EXPECT_EQ(RandomNext(), 520932930);  // the first draw from the seed
    }
}

TEST_F(DeathWishActionTest, StrandLinksToParticlesThatDiedAreCut) {
    // Record 2 is old enough to die; 0 names it (a later record), 3 names it, 1 names 0.
    death.DeathValue.value = 0.5;
    simulation.SetTime(0.0);
    for (int i = 0; i < 4; ++i) Born(i);
    Record(2).birthTime = -0.5f;
    Record(0).chainLink = 2;
    Record(1).chainLink = 0;
    Record(2).chainLink = 1;
    Record(3).chainLink = 2;

    simulation.AdvanceFrames(1);
    EXPECT_FALSE(IsLive(Record(2)));
    EXPECT_EQ(Record(0).chainLink, -1);
    EXPECT_EQ(Record(1).chainLink, 0);
    EXPECT_EQ(Record(2).chainLink, -1);
    EXPECT_EQ(Record(3).chainLink, -1);
}

// The only link of the group names record 0, a link like any other.
TEST_F(DeathWishActionTest, ALinkToTheFirstRecordIsCutWhenItDies) {
    death.DeathValue.value = 0.5;
    simulation.SetTime(0.0);
    Born(0);
    Born(1);
    Record(0).birthTime = -0.5f;
    Record(1).chainLink = 0;

    simulation.AdvanceFrames(1);
    EXPECT_FALSE(IsLive(Record(0)));
    EXPECT_TRUE(IsLive(Record(1)));
    EXPECT_EQ(Record(1).chainLink, -1);
}

TEST_F(DeathWishActionTest, WithTheBoundingShapeOnOnlyParticlesInsideAreTested) {
    death.DeathMethod = DeathCondition::Quickness;  // every particle qualifies
    death.DeathValue.value = 0.0;
    death.FadeDuration.value = 0.125;
    death.BoundingShapeUsage.value = 1.0;
    death.BoundingShape.shape.SetType(ShapeType::Sphere);
    simulation.SetTime(0.0);
    ParticleRecord& inside = Born(0);
    ParticleRecord& outside = Born(5);

    simulation.AdvanceFrames(1);
    EXPECT_EQ(inside.deathTime, static_cast<float>(1.0 / 32));
    EXPECT_TRUE(IsNoTime(outside.deathTime));

    // A particle that began to die inside finishes its fade outside.
    inside.position = {5, 0, 0};
    simulation.AdvanceFrames(4);
    EXPECT_FALSE(IsLive(inside));
    EXPECT_TRUE(IsLive(outside));
}

}  // namespace
