#include "engine/FountainAction.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/HairAction.h"
#include "engine/ReleaseDeadStep.h"
#include "engine/SpawnerAction.h"
#include "foundation/Random.h"
#include "tests/engine/EmitterFixtures.h"
#include "tests/engine/ParticleFixtures.h"
#include "tests/engine/RecordHash.h"

namespace {

constexpr double kFrame = 1.0 / 32.0;

// A Fountain driven by hand, one step at a time, on groups of its own: births per step are
// BirthRate x the step, so a rate of 32 x n gives n particles in a step of 1/32 s.
class FountainStepTest : public ::testing::Test {
protected:
    FountainStepTest() {
        group.Resize(10);
        other.Resize(10);
        fountain.LinkGroup(group);
        fountain.Reset(0.0);
    }
    // n births into the group (and then into the other, when given) in a step of one frame.
    void EmitStep(uint32_t n, ParticleBuffer* second = nullptr) {
        fountain.BirthRate.value = 32.0 * n;
        fountain.SetTime(fountain.time + kFrame);
        fountain.Emit(group);
        if (second != nullptr) fountain.Emit(*second);
    }
    std::vector<int32_t> Links(const ParticleBuffer& buffer, uint32_t count) const {
        std::vector<int32_t> links;
        for (uint32_t i = 0; i < count; ++i) links.push_back(buffer.Records()[i].chainLink);
        return links;
    }
    void KillAndRelease(uint32_t index) {
        Kill(group.Records()[index], static_cast<float>(fountain.time));
        release.ApplyToGroup(group);
    }

    ParticleBuffer group;
    ParticleBuffer other;
    FountainAction fountain;
    ReleaseDeadStep release;
};

}  // namespace

TEST(FountainActionTest, BirthCountsCarryTheirFractionsFromFrameToFrame) {
    struct Case {
        double rate;
        std::vector<uint32_t> firstSixteen;
        uint32_t afterThirtyTwo;
    };
    const Case cases[] = {
        {100.0, {3, 3, 3, 3, 3, 3, 3, 4, 3, 3, 3, 3, 3, 3, 3, 4}, 100},
        {30.0, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 30},
        {10.0, {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, 10},
        {1.0, std::vector<uint32_t>(16, 0), 1},  // the 32nd sum of 1/32 makes exactly 1
        {96.0, std::vector<uint32_t>(16, 3), 96},
        {0.0, std::vector<uint32_t>(16, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate);
        FountainAction fountain;
        EmitterWorld world;
        ParticleBuffer& group = world.AddGroup(200);
        world.Activate(fountain);
        fountain.BirthRate.value = c.rate;
        world.Restart();
        std::vector<uint32_t> counts;
        uint32_t before = 0;
        for (int frame = 0; frame < 32; ++frame) {
            world.AdvanceFrames(1);
            if (frame < 16) counts.push_back(LiveCount(group) - before);
            before = LiveCount(group);
        }
        EXPECT_EQ(counts, c.firstSixteen);
        EXPECT_EQ(LiveCount(group), c.afterThirtyTwo);
    }
}

// At 30 frames per second a frame of 1/30 s is no exact binary fraction, so the carried sums
// come out a hair below the whole numbers they stand for; the allowance still counts them.
TEST(FountainActionTest, AtThirtyFramesPerSecondEverySecondGivesItsWholeRate) {
    struct Case {
        double rate;
        uint32_t afterOneSecond;
        uint32_t afterThreeSeconds;
    };
    const Case cases[] = {{10.0, 10, 30}, {3.0, 3, 9}, {1.0, 1, 3}, {30.0, 30, 90}, {7.0, 7, 21}, {0.3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate);
        FountainAction fountain;
        EmitterWorld world;
        world.simulation.SetFramesPerSecond(30.0);
        ParticleBuffer& group = world.AddGroup(200);
        world.Activate(fountain);
        fountain.BirthRate.value = c.rate;
        world.Restart();
        world.AdvanceFrames(30);
        EXPECT_EQ(LiveCount(group), c.afterOneSecond);
        world.AdvanceFrames(60);
        EXPECT_EQ(LiveCount(group), c.afterThreeSeconds);
    }
}

// At 30 steps per second the steps are inexact: three of 1/30 s at 10 per second sum to a
// hair below 1, which still counts as the birth it is.
TEST(FountainActionTest, BirthCountsOfInexactStepsCountTheirWholeBirths) {
    FountainAction fountain;
    fountain.BirthRate.value = 10.0;
    fountain.Reset(0.0);
    std::vector<uint32_t> counts;
    uint32_t total = 0;
    for (int step = 0; step < 30; ++step) {
        fountain.SetTime(fountain.time + 1.0 / 30.0);
        if (step < 9) counts.push_back(fountain.birthCount);
        total += fountain.birthCount;
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(total, 10u);
}

TEST(FountainActionTest, BirthCountsFromUnboundedOrBrokenValuesStayWithinTheCount) {
    struct Case {
        double rate;
        double carry;
        uint32_t count;
        double carryAfter;
    };
    const double huge = std::numeric_limits<double>::max();
    const Case cases[] = {
        {huge, 0.0, std::numeric_limits<uint32_t>::max(), 0.0},
        {std::numeric_limits<double>::infinity(), 0.0, std::numeric_limits<uint32_t>::max(), 0.0},
        {-5.0, 0.5, 0, 0.5},           // the rate is kept to its minimum, 0
        {16.0, -1e20, 0, 0.0},         // a carry that went wrong is dropped
        {16.0, std::nan(""), 0, 0.0},
        {32.0 * 4294967294.0, 0.0, 4294967294u, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", carry " << c.carry);
        FountainAction fountain;
        fountain.BirthRate.value = c.rate;
        fountain.birthCarry = c.carry;
        fountain.SetTime(kFrame);
        EXPECT_EQ(fountain.birthCount, c.count);
        EXPECT_EQ(fountain.birthCarry, c.carryAfter);
    }

    // A buffer takes no more than its records, and nothing is carried for the rest.
    FountainAction fountain;
    ParticleBuffer group;
    group.Resize(5);
    fountain.BirthRate.value = huge;
    fountain.SetTime(kFrame);
    fountain.Emit(group);
    EXPECT_EQ(LiveCount(group), 5u);
    EXPECT_EQ(fountain.birthCarry, 0.0);
}

TEST_F(FountainStepTest, EmissionTakesTheLowestFreeRecordsAndLeavesKilledOnesForTheRelease) {
    FountainAction second;
    second.LinkGroup(group);
    second.Reset(0.0);
    EmitStep(5);
    Kill(group.Records()[1], 0.0f);
    Kill(group.Records()[3], 0.0f);
    EmitStep(1);
    EXPECT_TRUE(IsLive(group.Records()[5]));  // killed records wait for the release step
    EXPECT_TRUE(IsKilled(group.Records()[1]));

    release.ApplyToGroup(group);
    EmitStep(1);
    EXPECT_TRUE(IsLive(group.Records()[1]));
    EXPECT_TRUE(IsFree(group.Records()[3]));
    // Every emitter of the group searches from the same place.
    second.BirthRate.value = 64.0;
    second.Reset(fountain.time - kFrame);
    second.SetTime(fountain.time);
    second.Emit(group);
    EXPECT_TRUE(IsLive(group.Records()[3]));
    EXPECT_TRUE(IsLive(group.Records()[6]));
    EXPECT_EQ(LiveCount(group), 7u);

    group.Reset(0.0);
    EmitStep(1);
    EXPECT_TRUE(IsLive(group.Records()[0]));
}

TEST_F(FountainStepTest, StrandsTakeParticlesInTurnAndLinkEachToTheStrandsPreviousOne) {
    fountain.UseStrands.value = 1.0;
    fountain.NumRoots = 3;
    fountain.MakeChains();
    EmitStep(5);
    EXPECT_EQ(Links(group, 5), (std::vector<int32_t>{-1, -1, -1, 0, 1}));
    EmitStep(5);  // the sixth particle goes to the third strand
    EXPECT_EQ(Links(group, 10), (std::vector<int32_t>{-1, -1, -1, 0, 1, 2, 3, 4, 5, 6}));

    fountain.NumRoots = 0;
    fountain.MakeChains();
    group.Reset(0.0);
    EmitStep(2);
    EXPECT_EQ(Links(group, 2), (std::vector<int32_t>{-1, -1}));
}

TEST_F(FountainStepTest, AStrandWhoseNewestParticleDiedStartsAfresh) {
    fountain.UseStrands.value = 1.0;
    fountain.NumRoots = 2;
    fountain.MakeChains();
    EmitStep(3);  // records 0 and 2 on the first strand, 1 on the second
    KillAndRelease(2);
    EmitStep(1);  // the second strand's turn
    EXPECT_EQ(group.Records()[2].chainLink, 1);
    // The first strand's newest record now holds the second strand's particle, alive: the
    // strand must not link to it.
    EmitStep(1);
    EXPECT_EQ(group.Records()[3].chainLink, -1);
    EmitStep(2);
    EXPECT_EQ(Links(group, 5), (std::vector<int32_t>{-1, -1, 1, -1, 2}));
    EXPECT_EQ(group.Records()[5].chainLink, 3);
}

TEST_F(FountainStepTest, EachGroupChainsOnlyItsOwnRecords) {
    fountain.UseStrands.value = 1.0;
    fountain.NumRoots = 1;
    fountain.MakeChains();
    fountain.LinkGroup(other);
    for (uint32_t i = 0; i < 3; ++i) MakeAlive(group.Records()[i], 0.0f, {}, {});
    EmitStep(2, &other);
    EXPECT_EQ(Links(group, 5), (std::vector<int32_t>{-1, -1, -1, -1, 3}));
    EXPECT_EQ(Links(other, 2), (std::vector<int32_t>{-1, 0}));

    fountain.UnlinkGroup(other);
    EXPECT_EQ(fountain.StrandsIn(other), nullptr);
}

TEST_F(FountainStepTest, StrandsWhoseNewestIndexLiesBeyondTheGroupLeaveTheParticleUnchained) {
    fountain.UseStrands.value = 1.0;
    fountain.NumRoots = 2;
    fountain.MakeChains();
    for (uint32_t i = 0; i < 5; ++i) MakeAlive(group.Records()[i], 0.0f, {}, {});
    EmitStep(2);  // records 5 and 6
    ASSERT_TRUE(group.Resize(3));
    EmitStep(2);
    EXPECT_EQ(Links(group, 3), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(LiveCount(group), 2u);
}

TEST(FountainActionTest, TheFirstParticleFromAFreshSeedIsBornAsTheFormulasGive) {
    FountainAction fountain;
    EmitterWorld world;
    ParticleBuffer& group = world.AddGroup(20);
    world.Activate(fountain);
    fountain.Source.Position.SetValues(1.0, 2.0, 3.0);
    fountain.Source.Orientation.SetValues(0.5, 0.25, -0.3);
    fountain.Source.Size.SetValues(2.0, 1.0, 0.5);
    fountain.BasisDirection.SetValues(0.2, -0.4, 0.1);
    fountain.MinBirthSpeed.value = 1.0;
    fountain.MaxBirthSpeed.value = 3.0;
    fountain.MinSpreadAngle.value = 0.3;
    fountain.MaxSpreadAngle.value = 0.9;
    fountain.MinSizeFactor.value = 0.5;
    fountain.MaxSizeFactor.value = 1.5;
    fountain.InheritVelocity.value = 0.5;
    fountain.BirthRate.value = 32.0;
    fountain.BirthColor = 0x00112233u;
    world.Restart();
    world.AdvanceFrames(1);

    ASSERT_EQ(LiveCount(group), 1u);
    const ParticleRecord& first = group.Records()[0];
    const ParticleDetails& details = group.Details()[0];
    EXPECT_EQ(first.birthTime, static_cast<float>(kFrame));
    EXPECT_TRUE(IsNoTime(first.deathTime));
    ExpectDoubleEq(details.birthPosition, {0.9925850785049003, 1.8054160956674339, 3.0426685024545224});
    EXPECT_EQ(details.size, 0.9146527051925659f);
    ExpectNear(first.velocity, {0.38627076707885716, 0.19989692946243434, 1.0489435343626374}, 1e-13);
    ExpectNear(first.position, {1.0046560399761146, 1.811662874713135, 3.0754479879033547}, 1e-13);
    EXPECT_EQ(first.baseColor, 0x00112233u);
    EXPECT_EQ(details.orientation, Quaternion{});
    EXPECT_EQ(first.chainLink, -1);
}

// Any positive UseSourceColor takes the sample's colour, which a solid source gives as 0.
TEST(FountainActionTest, APartlyOnSourceColourTakesTheSamplesColour) {
    FountainAction fountain;
    ParticleBuffer group;
    group.Resize(1);
    fountain.BirthColor = 0x00112233u;
    fountain.UseSourceColor.value = 0.5;
    fountain.BirthRate.value = 32.0;
    fountain.Reset(0.0);
    fountain.SetTime(kFrame);
    fountain.Emit(group);
    EXPECT_EQ(group.Records()[0].baseColor, 0u);
}

TEST(FountainActionTest, EqualSizeFactorsDrawNothingSoTheSpeedsTakeTheNextNumbers) {
    struct Born {
        Vec3 position;
        Vec3 velocity;
        float size;
    };
    auto firstVelocity = [](double maxSize) {
        FountainAction fountain;
        ParticleBuffer group;
        group.Resize(1);
        fountain.MaxSizeFactor.value = maxSize;
        fountain.BirthRate.value = 32.0;
        SetRandomSeed();
        fountain.SetTime(kFrame);
        fountain.Emit(group);
        const ParticleRecord& first = group.Records()[0];
        return Born{first.position, first.velocity, group.Details()[0].size};
    };
    const Born equal = firstVelocity(1.0);
    const Born differ = firstVelocity(1.0 + 1e-9);
    EXPECT_EQ(equal.size, 1.0f);
    EXPECT_EQ(equal.position, differ.position);
    EXPECT_NE(equal.velocity, differ.velocity);
}

namespace {

// Eight particles at 2 units per second, each straight along its emission axis, from a
// Fountain set up by the caller.
void EmitEightAlongTheAxis(FountainAction& fountain, ParticleBuffer& group) {
    fountain.MinSpreadAngle.value = 0.0;
    fountain.MaxSpreadAngle.value = 0.0;
    fountain.MinBirthSpeed.value = 2.0;
    fountain.MaxBirthSpeed.value = 2.0;
    fountain.BirthRate.value = 32.0 * 8;
    fountain.Reset(0.0);
    fountain.SetTime(kFrame);
    fountain.Emit(group);
}

}  // namespace

TEST(FountainActionTest, EmissionFollowsTheSurfaceNormalTurnedByTheSourcesRotation) {
    FountainAction fountain;
    ParticleBuffer group;
    group.Resize(8);
    fountain.Source.type = SourceType::EllipseSurface;
    fountain.Source.UseNormals.value = 1.0;
    fountain.Source.Position.SetValues(4.0, -1.0, 2.0);
    fountain.Source.Orientation.SetValues(1.1, 0.4, -0.7);
    EmitEightAlongTheAxis(fountain, group);
    for (const ParticleRecord& particle : group.Records()) {
        // On a unit sphere the outward normal at a point is the direction from the centre.
        Vec3 outward = particle.position - fountain.Source.worldPosition;
        outward.Normalize();
        ExpectNear(particle.velocity, outward * 2.0, 1e-12);
    }
}

// The basis direction turns the emission axis within the sample's own frame: after the
// sample's orientation, before the source's rotation.
TEST(FountainActionTest, TheBasisDirectionTurnsTheAxisWithinTheSamplesFrame) {
    FountainAction fountain;
    ParticleBuffer group;
    group.Resize(8);
    fountain.Source.type = SourceType::BoxSurface;
    fountain.Source.UseNormals.value = 1.0;
    fountain.Source.Orientation.SetValues(1.1, 0.4, -0.7);
    fountain.BasisDirection.SetValues(0.3, -0.5, 0.2);
    EmitEightAlongTheAxis(fountain, group);
    const Quaternion basis = EulerToQuaternion({0.3, -0.5, 0.2});
    for (uint32_t i = 0; i < group.Count(); ++i) {
        const Quaternion turn =
            fountain.Source.worldOrientation.Multiply(group.Details()[i].orientation).Multiply(basis);
        ExpectNear(group.Records()[i].velocity, turn.RotateVector({0, 0, 2}), 1e-12);
    }
}

TEST(FountainActionTest, ParticlesTakeAShareOfTheSourcesMotion) {
    FountainAction fountain;
    ParticleBuffer group;
    group.Resize(4);
    fountain.MinBirthSpeed.value = 0.0;
    fountain.MaxBirthSpeed.value = 0.0;
    fountain.Source.Position.SetValues(0.0, 0.0, 0.0);
    fountain.Reset(0.0);
    // Over one frame the source moves 1 along x and turns 0.02 rad about y.
    fountain.Source.Position.SetValues(1.0, 0.0, 0.0);
    fountain.Source.Orientation.SetValues(0.02, 0.0, 0.0);
    fountain.InheritVelocity.value = 0.5;
    fountain.BirthRate.value = 32.0 * 2;
    fountain.SetTime(kFrame);
    fountain.Emit(group);
    const double spin = 2.0 * std::sin(0.01) * 32.0;  // about y, radians per second
    for (int i = 0; i < 2; ++i) {
        const ParticleRecord& particle = group.Records()[i];
        const Vec3 arm = particle.position - Vec3{1.0, 0.0, 0.0};
        const Vec3 spun = Vec3{0.0, spin, 0.0}.Cross(arm);
        ExpectNear(particle.velocity, (Vec3{32.0, 0.0, 0.0} + spun) * 0.5, 1e-9);
    }

    fountain.InheritVelocity.value = 0.0;
    fountain.Source.Position.SetValues(3.0, 0.0, 0.0);
    fountain.SetTime(2 * kFrame);
    fountain.Emit(group);
    EXPECT_EQ(group.Records()[2].velocity, Vec3{});
}

TEST(FountainActionTest, ACopyKeepsTheValuesAndStartsWithEmptyStrands) {
    FountainAction fountain;
    ParticleBuffer group;
    group.Resize(4);
    fountain.UseStrands.value = 1.0;
    fountain.NumRoots = 2;
    fountain.BirthRate.value = 40.0;
    fountain.birthCarry = 0.25;
    fountain.LinkGroup(group);
    fountain.MakeChains();
    fountain.SetTime(kFrame);
    fountain.Emit(group);

    FountainAction copy(fountain);
    EXPECT_EQ(copy.BirthRate.value, 40.0);
    EXPECT_EQ(copy.NumRoots, 2u);
    EXPECT_EQ(copy.birthCarry, fountain.birthCarry);
    EXPECT_NE(copy.FindLink(group), nullptr);
    EXPECT_EQ(copy.StrandsIn(group), nullptr);
    EXPECT_NE(fountain.StrandsIn(group), nullptr);
}

// A project with every emitter simulates the same from the same seed, however often it runs.
TEST(FountainActionTest, AProjectSimulatesTheSameRunAfterRun) {
    FountainAction fountain;
    HairAction hair;
    SpawnerAction spawner;
    EmitterWorld world;
    ParticleBuffer& sprays = world.AddGroup(300);
    ParticleBuffer& strands = world.AddGroup(300);
    world.Activate(fountain);
    world.Activate(hair);
    world.Register(hair.dynamics);
    world.Activate(spawner);
    fountain.UseStrands.value = 1.0;
    fountain.NumRoots = 3;
    fountain.Source.Orientation.SetValues(0.3, 0.2, 0.1);
    fountain.FindLink(strands)->value = 0.0;
    hair.NumRoots = 4;
    hair.MaxBirthSpeed.value = 1.0;
    hair.FindLink(sprays)->value = 0.0;
    spawner.TestParameter = SpawnTest::Age;
    spawner.TestValueMax.value = 0.1;
    spawner.BirthRate.value = 20.0;
    spawner.FindLink(strands)->value = 0.0;

    struct State {
        float birthTime;
        Vec3 position;
        Vec3 velocity;
        Vec3 acceleration;
        int32_t chainLink;
        float size;
    };
    auto run = [&] {
        world.Restart();
        world.AdvanceFrames(20);
        std::vector<State> state;
        for (ParticleBuffer* group : {&sprays, &strands})
            for (uint32_t i = 0; i < group->Count(); ++i) {
                const ParticleRecord& r = group->Records()[i];
                state.push_back({r.birthTime, r.position, r.velocity, r.acceleration, r.chainLink,
                                 group->Details()[i].size});
            }
        return state;
    };
    const std::vector<State> first = run();
    const std::vector<State> second = run();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_GT(LiveCount(sprays), 100u);
    EXPECT_GT(LiveCount(strands), 40u);
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "record " << i);
        EXPECT_EQ(std::bit_cast<uint32_t>(first[i].birthTime), std::bit_cast<uint32_t>(second[i].birthTime));
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].velocity, second[i].velocity);
        EXPECT_EQ(first[i].acceleration, second[i].acceleration);
        EXPECT_EQ(first[i].chainLink, second[i].chainLink);
        EXPECT_EQ(first[i].size, second[i].size);
    }
}

namespace {

// A fountain of the given source type whose every value that changes a birth's draws or
// formulas is set, moving and spinning, so that every field of a birth has something to show.
void SetUpBusyFountain(FountainAction& fountain, SourceType type, bool busy) {
    fountain.Source.type = type;
    fountain.Source.Position.SetValues(0.5, -0.25, 2.0);
    fountain.Source.Size.SetValues(0.3, 0.2, 0.1);
    if (busy) {
        fountain.Source.UseNormals.value = 1.0;
        fountain.MinSizeFactor.value = 0.5;
        fountain.MaxSizeFactor.value = 2.0;
        fountain.InheritVelocity.value = 0.75;
        fountain.UseSourceColor.value = 1.0;
        fountain.BasisDirection.SetValues(0.4, -0.2, 0.1);
    }
}

// Births into a group of 96 records whose records 3, 17 to 40 and 90 are live and 5 killed,
// so that the births skip records; three steps of 40, 40 and 30 births (the last ones find
// too few free records). The blocks are ranges of 7 records, or of 1, so that a range begins
// at the first and at the last birth and ends at the record before the first.
struct TwoPartCase {
    SourceType type;
    bool busy;
    double start;  // -2: the second step's births are at -1, the free marker's time
    uint32_t range = 7;
};

ParticleBuffer OccupiedGroup() {
    ParticleBuffer group;
    group.Resize(96);
    for (uint32_t index : {3u, 90u}) MakeAlive(group.Records()[index], 0.0f, {1, 2, 3}, {0, 1, 0});
    for (uint32_t index = 17; index <= 40; ++index) MakeAlive(group.Records()[index], 0.0f, {1, 2, 3}, {0, 1, 0});
    MakeAlive(group.Records()[5], 0.0f, {1, 2, 3}, {0, 1, 0});
    Kill(group.Records()[5], 0.0f);
    return group;
}

}  // namespace

// The two parts a Simulation runs the births in (the records taken for the whole group, then
// each started from a stream of its own, the blocks in any order) give every record exactly
// what Emit gives, and leave the shared sequence where Emit leaves it.
TEST(FountainActionTest, BirthsInTwoPartsGiveWhatEmitGives) {
    const TwoPartCase cases[] = {
        {SourceType::EllipseVolume, false, 0.0}, {SourceType::EllipseVolume, true, 0.0},
        {SourceType::EllipseSurface, false, 0.0}, {SourceType::EllipseSurface, true, 0.0},
        {SourceType::BoxVolume, false, 0.0},     {SourceType::BoxVolume, true, 0.0},
        {SourceType::BoxSurface, false, 0.0},    {SourceType::BoxSurface, true, 0.0},
        {SourceType::EllipseVolume, true, -2.0},  {SourceType::BoxVolume, true, 0.0, 1},
    };
    for (const TwoPartCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + (c.busy ? ", busy" : "") +
                     ", start " + std::to_string(c.start) + ", range " + std::to_string(c.range));
        FountainAction emitted;
        FountainAction twoParts;
        SetUpBusyFountain(emitted, c.type, c.busy);
        SetUpBusyFountain(twoParts, c.type, c.busy);
        ParticleBuffer one = OccupiedGroup();
        ParticleBuffer other = OccupiedGroup();
        emitted.Reset(c.start);
        twoParts.Reset(c.start);
        for (const uint32_t births : {40u, 40u, 30u}) {
            for (FountainAction* fountain : {&emitted, &twoParts}) {
                fountain->BirthRate.value = births;
                fountain->Source.Orientation.SetValues(fountain->time, 0.1, 0.0);
                fountain->SetTime(fountain->time + 1.0);
            }
            ASSERT_EQ(twoParts.Access(), RecordAccess::GroupThenEachRecord);
            SetRandomSeed(kRandomInitialSeed + births);
            emitted.Emit(one);
            const int32_t emittedSeed = SharedRandom().seed;

            SetRandomSeed(kRandomInitialSeed + births);
            twoParts.PrepareGroup(other);
            EXPECT_EQ(SharedRandom().seed, emittedSeed);
            for (uint32_t end = other.Count(); end > 0; end -= std::min(end, c.range))
                twoParts.ApplyToRecords(other, end - std::min(end, c.range), end);
            twoParts.FinishGroup(other);

            RecordHash expected, actual;
            expected.AddGroup(one);
            actual.AddGroup(other);
            ASSERT_EQ(actual.Value(), expected.Value()) << births << " births";
            EXPECT_EQ(other.FirstFreeCandidate(), one.FirstFreeCandidate());
        }
    }
}

// Only a source whose samples depend on their draws alone, without strands, starts its
// particles in two parts; the Hair and the Spawner start theirs one after another.
TEST(FountainActionTest, OnlyBirthsThatDrawAloneRunInTwoParts) {
    const struct {
        SourceType type;
        bool strands;
        RecordAccess access;
    } cases[] = {
        {SourceType::EllipseVolume, false, RecordAccess::GroupThenEachRecord},
        {SourceType::EllipseSurface, false, RecordAccess::GroupThenEachRecord},
        {SourceType::BoxVolume, false, RecordAccess::GroupThenEachRecord},
        {SourceType::BoxSurface, false, RecordAccess::GroupThenEachRecord},
        {SourceType::EllipseVolume, true, RecordAccess::WholeGroup},
        {SourceType::ObjectVertices, false, RecordAccess::WholeGroup},
        {SourceType::ObjectFaces, false, RecordAccess::WholeGroup},
        {SourceType::Bitmap, false, RecordAccess::WholeGroup},
    };
    for (const auto& c : cases) {
        FountainAction fountain;
        fountain.Source.type = c.type;
        fountain.UseStrands.value = c.strands ? 1.0 : 0.0;
        EXPECT_EQ(fountain.Access(), c.access) << "type " << static_cast<int>(c.type) << ", strands " << c.strands;
    }
    HairAction hair;
    hair.UseStrands.value = 0.0;
    SpawnerAction spawner;
    EXPECT_EQ(hair.Access(), RecordAccess::WholeGroup);
    EXPECT_EQ(spawner.Access(), RecordAccess::WholeGroup);
}
