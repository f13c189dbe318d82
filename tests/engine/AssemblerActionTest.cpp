#include "engine/AssemblerAction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ParticleBuffer.h"
#include "foundation/Random.h"
#include "tests/engine/ForceFixtures.h"

namespace {

// The first three points a box-volume source draws from a fresh seed.
constexpr Vec3 kFirstTarget{-0.5148434022044965, -0.9730608509728037, -0.23372229991188376};
constexpr Vec3 kSecondTarget{-0.17069461903101513, -0.8644620542714662, 0.9862538594688539};

void ExpectExactly(const Vec3& actual, const Vec3& expected) {
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
    EXPECT_DOUBLE_EQ(actual.z, expected.z);
}

uint8_t LayerValue(const ParticleRecord& record, int channel) {
    return record.colorLayers[ColorLayerValueIndex(channel, 1)];
}
uint8_t LayerWeight(const ParticleRecord& record, int channel) {
    return record.colorLayers[ColorLayerWeightIndex(channel, 1)];
}

// A box-volume source at the origin with three targets, and a buffer of five records.
class AssemblerTest : public ::testing::Test {
protected:
    AssemblerTest() {
        SetRandomSeed();
        assembler.Target.type = SourceType::BoxVolume;
        assembler.TargetCount = 3;
        buffer.Resize(5);
    }

    ParticleRecord& Record(int i) { return buffer.Records()[i]; }
    ParticleDetails& Details(int i) { return buffer.Details()[i]; }
    // A live record, as an emitter leaves it, with no acceleration summed yet.
    void Launch(int i, const Vec3& position, const Vec3& velocity) {
        MakeAlive(Record(i), 0.0f, position, velocity);
        Record(i).acceleration = {};
    }
    // The source from the origin at time `from` to `position` turned by `heading` at `to`.
    void MoveSource(double from, double to, const Vec3& position, double heading) {
        assembler.Target.Position.SetValues(0, 0, 0);
        assembler.Target.Orientation.SetValues(0, 0, 0);
        assembler.Reset(from);
        assembler.Target.Position.SetValues(position.x, position.y, position.z);
        assembler.Target.Orientation.SetValues(heading, 0, 0);
        assembler.SetTime(to);
    }

    AssemblerAction assembler;
    ParticleBuffer buffer;
};

}  // namespace

TEST_F(AssemblerTest, TargetsAreDrawnAtEveryResetInOrder) {
    EXPECT_TRUE(assembler.targets.empty());
    assembler.Reset(0.0);
    ASSERT_EQ(assembler.targets.size(), 3u);
    EXPECT_EQ(assembler.targets[0].point, kFirstTarget);
    EXPECT_EQ(assembler.targets[1].point, kSecondTarget);
    EXPECT_EQ(assembler.targets[0].color, 0x00ffffffu);

    assembler.UseSourceColor.value = 1.0;  // a solid source gives colour 0
    assembler.TargetColor = 0x00123456u;
    assembler.Reset(0.0);
    EXPECT_NE(assembler.targets[0].point, kFirstTarget);  // new targets
    EXPECT_EQ(assembler.targets[0].color, 0u);
}

TEST_F(AssemblerTest, ACopyDrawsTargetsOfItsOwn) {
    assembler.TimeToAssembleBy.value = 4.0;
    assembler.TargetColor = 0x00abcdefu;
    assembler.Target.Position.SetValues(1, 2, 3);
    assembler.Reset(0.0);
    const AssemblerAction copy(assembler);
    EXPECT_EQ(copy.order, ActionOrder::kForces);
    EXPECT_EQ(copy.TimeToAssembleBy.value, 4.0);
    EXPECT_EQ(copy.TargetColor, 0x00abcdefu);
    EXPECT_EQ(copy.Target.Position.Values(), (Vec3{1, 2, 3}));
    ASSERT_EQ(copy.targets.size(), 3u);
    EXPECT_NE(copy.targets[0].point, assembler.targets[0].point);
}

// A count from a file or a sheet is kept to what can be drawn.
TEST_F(AssemblerTest, TheTargetCountIsCapped) {
    assembler.SetTargetCount(-3);
    EXPECT_EQ(assembler.TargetCount, 0u);
    assembler.SetTargetCount(5'000'000'000);
    EXPECT_EQ(assembler.TargetCount, AssemblerAction::kMaxTargetCount);
    assembler.TargetCount = UINT32_MAX;  // written directly: still drawn no further
    assembler.BuildTargets();
    EXPECT_EQ(assembler.targets.size(), AssemblerAction::kMaxTargetCount);
}

TEST_F(AssemblerTest, WithoutTargetsNothingHappens) {
    assembler.TargetCount = 0;
    assembler.AffectColor.value = 1.0;
    assembler.Reset(5.0);
    MakeAlive(Record(0), 0.0f, {5, 0, 0}, {1, 0, 0});
    assembler.ApplyToGroup(buffer);
    EXPECT_EQ(Record(0).position, (Vec3{5, 0, 0}));
    EXPECT_EQ(Record(0).velocity, (Vec3{1, 0, 0}));
    EXPECT_EQ(Record(0).acceleration, Vec3{});
    EXPECT_EQ(LayerWeight(Record(0), 0), 0);
}

// After the arrival time a particle sits on its target as the source stands: the point is
// scaled by 2, turned by the heading pi/2 ((x, y, z) onto (z, y, -x)) and moved to (1, 2, 3).
// The k-th record follows target k modulo the count, live or not.
TEST_F(AssemblerTest, ArrivedParticlesArePinnedToTheirTargets) {
    assembler.UseAge.value = 0.0;
    assembler.TimeToAssembleBy.value = 0.5;
    assembler.AffectColor.value = 1.0;
    assembler.TargetColor = 0x80403020u;
    assembler.Target.UseNormals.value = 1.0;
    assembler.Target.Position.SetValues(1, 2, 3);
    assembler.Target.Orientation.SetValues(kPi / 2, 0, 0);
    assembler.Target.Size.SetValues(2, 2, 2);
    assembler.Reset(1.0);
    for (int i : {0, 1, 3, 4}) MakeAlive(Record(i), 0.9f, {9, 9, 9}, {1, 1, 1});
    assembler.ApplyToGroup(buffer);

    for (int i : {0, 3}) {
        SCOPED_TRACE(i);
        const Vec3 p = kFirstTarget;
        ExpectNear(Record(i).position, {2 * p.z + 1, 2 * p.y + 2, -2 * p.x + 3}, 1e-9);
        EXPECT_EQ(Record(i).velocity, Vec3{});  // the source rests
        EXPECT_EQ(Details(i).orientation, assembler.targets[0].orientation);
        EXPECT_NE(Details(i).orientation, Quaternion{});
        const uint8_t bytes[] = {0x20, 0x30, 0x40, 0x80};
        for (int c = 0; c < kColorChannelCount; ++c) {
            EXPECT_EQ(LayerValue(Record(i), c), bytes[c]);
            EXPECT_EQ(LayerWeight(Record(i), c), 255);
        }
    }
    const Vec3 q = kSecondTarget;
    for (int i : {1, 4}) ExpectNear(Record(i).position, {2 * q.z + 1, 2 * q.y + 2, -2 * q.x + 3}, 1e-9);
    EXPECT_EQ(Record(2).position, Vec3{});  // free: left alone, but it used up target 2

    assembler.AffectColor.value = 0.0;
    Record(0).colorLayers.fill(0);
    assembler.ApplyToGroup(buffer);
    for (uint8_t byte : Record(0).colorLayers) EXPECT_EQ(byte, 0);
}

// A pinned particle moves as its point of the source does: the source's velocity plus its
// angular velocity crossed with the particle's offset from the source's origin, in the world.
// Here the source moves from the origin to (1, 0, 0) and turns by a heading of 0.1 in 0.5 s:
// velocity (2, 0, 0), angular velocity (0, 4 sin 0.05, 0).
TEST_F(AssemblerTest, APinnedParticleMovesWithItsPointOfTheSource) {
    assembler.UseAge.value = 0.0;
    assembler.TimeToAssembleBy.value = 0.0;
    MoveSource(1.0, 1.5, {1, 0, 0}, 0.1);
    MakeAlive(Record(0), 0.0f, {}, {});
    assembler.ApplyToGroup(buffer);

    const Vec3 p = kFirstTarget;
    const double c = std::cos(0.1);
    const double s = std::sin(0.1);
    const Vec3 offset{p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
    const double w = 4.0 * std::sin(0.05);
    ExpectNear(Record(0).position, offset + Vec3{1, 0, 0}, 1e-12);
    ExpectNear(Record(0).velocity, {2 + w * offset.z, 0, -w * offset.x}, 1e-9);
}

// Pinned every step and carried by its velocity in between, a particle on a turning source
// stays on its target (to second order in the step), instead of drifting off.
TEST_F(AssemblerTest, APinnedParticleStaysOnATurningSource) {
    assembler.UseAge.value = 0.0;
    assembler.TimeToAssembleBy.value = 0.0;
    assembler.Target.Position.SetValues(3, 0, 0);
    assembler.Reset(0.0);
    MakeAlive(Record(0), 0.0f, {}, {});
    const double step = 1.0 / 32.0;
    for (int i = 1; i <= 64; ++i) {
        const double t = i * step;
        assembler.Target.Orientation.SetValues(t, 0, 0);  // one radian per second
        assembler.SetTime(t);
        if (i > 1) {
            // Where the last step's integration took it, against where it is pinned now.
            const Vec3 carried = Record(0).position;
            assembler.ApplyToGroup(buffer);
            ASSERT_LT((Record(0).position - carried).Length(), 1e-3) << "step " << i;
        } else {
            assembler.ApplyToGroup(buffer);
        }
        Record(0).position += Record(0).velocity * step;
    }
}

// Travelling, the velocity lags toward the one that reaches the target at the arrival time:
// born at 0 with TimeToAssembleBy 2, at time 1 a particle has 1 s left; the step is 0.25 s.
TEST_F(AssemblerTest, TravellingParticlesLagTowardTheirTarget) {
    struct Case {
        double lagTime;
        Vec3 acceleration;  // ((target - position) / 1 - velocity) / lag
    } const cases[] = {
        {0.5, {-13.029686804408993, -1.9461217019456074, -0.4674445998237675}},
        {3.0, {-6.514843402204496, -0.9730608509728037, -0.23372229991188376}},  // lag: the 1 s left
        {0.0, {-26.059373608817985, -3.892243403891215, -0.934889199647535}},     // lag: one step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lagTime);
        SetRandomSeed();
        assembler.LagTime.value = c.lagTime;
        assembler.Reset(0.75);
        assembler.SetTime(1.0);
        Launch(0, {5, 0, 0}, {1, 0, 0});
        assembler.ApplyToGroup(buffer);
        ExpectExactly(Record(0).acceleration, c.acceleration);
        EXPECT_EQ(Record(0).position, (Vec3{5, 0, 0}));
    }
}

// The source moves at (2, 0, 0) and stands at (0.5, 0, 0). With one arrival time for all its
// motion is extrapolated over the remaining 1 s; with arrival times per particle only over
// the remaining time capped at EaseOut, 0.5 s.
TEST_F(AssemblerTest, TheLookAheadDependsOnTheTimingMode) {
    for (const double useAge : {0.0, 1.0}) {
        SCOPED_TRACE(useAge);
        SetRandomSeed();
        assembler.UseAge.value = useAge;
        assembler.TimeToAssembleBy.value = 2.0;  // 1 s left either way: born at 0, now at 1
        MoveSource(0.75, 1.0, {0.5, 0, 0}, 0.0);
        Launch(0, {5, 0, 0}, {1, 0, 0});
        assembler.ApplyToGroup(buffer);
        const double predictedX = useAge > 0.0 ? -10.029686804408993 : -8.029686804408993;
        ExpectExactly(Record(0).acceleration, {predictedX, -1.9461217019456074, -0.4674445998237675});
    }
}

// A source turning about y at w radians per second is looked ahead a turn of |w| x the
// remaining 1 s beyond the heading it has now; the lag is the 1 s left.
TEST_F(AssemblerTest, TheLookAheadTurnsWithTheSource) {
    SetRandomSeed();
    assembler.UseAge.value = 0.0;
    assembler.TimeToAssembleBy.value = 2.0;
    assembler.LagTime.value = 3.0;
    MoveSource(0.75, 1.0, {0, 0, 0}, 0.25);
    const Vec3 spin = assembler.Target.angularVelocity;
    ASSERT_NEAR(spin.y, 1.0, 0.01);
    Launch(0, {5, 0, 0}, {1, 0, 0});
    assembler.ApplyToGroup(buffer);
    const Vec3 target = EulerToQuaternion({0.25 + spin.Length(), 0, 0}).RotateVector(assembler.targets[0].point);
    ExpectNear(Record(0).acceleration, target - Vec3{5, 0, 0} - Vec3{1, 0, 0}, 1e-9);
}

// The colour weight is (1 - E / ColorDuration) x 255 while the look-ahead E is within the
// fade; here E = 0.5.
TEST_F(AssemblerTest, TheColourFadesInBeforeArrival) {
    struct Case {
        double duration;
        double easeOut;
        int weight;  // -1: the layer is not touched
    } const cases[] = {
        {1.0, 0.5, 127},
        {0.5, 0.5, 0},
        {0.25, 0.5, -1},  // the fade has not begun
        {0.0, 0.0, -1},   // no fade: the colour comes on arrival only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        assembler.AffectColor.value = 1.0;
        assembler.ColorDuration.value = c.duration;
        assembler.EaseOut.value = c.easeOut;
        assembler.Reset(0.75);
        assembler.SetTime(1.0);
        Launch(0, {5, 0, 0}, {});
        Record(0).colorLayers.fill(7);
        assembler.ApplyToGroup(buffer);
        for (int channel = 0; channel < kColorChannelCount; ++channel) {
            EXPECT_EQ(LayerWeight(Record(0), channel), c.weight < 0 ? 7 : c.weight);
            EXPECT_EQ(LayerValue(Record(0), channel), c.weight < 0 ? 7 : (channel < 3 ? 255 : 0));
        }
        EXPECT_TRUE(std::isfinite(Record(0).acceleration.x));
    }
}

// A step of 0 (right after a reset) must not divide by zero: with no lag the particle is left
// alone for the step, and with no time left it is pinned; one already on its target is
// pinned at once, whatever the time left.
TEST_F(AssemblerTest, ZeroDivisorsLeaveOrPinTheParticle) {
    assembler.LagTime.value = 0.0;
    assembler.Reset(1.0);
    MakeAlive(Record(0), 0.0f, {5, 0, 0}, {1, 0, 0});
    MakeAlive(Record(1), 0.0f, kSecondTarget, {1, 0, 0});
    assembler.ApplyToGroup(buffer);
    EXPECT_EQ(Record(0).acceleration, Vec3{});
    EXPECT_EQ(Record(0).position, (Vec3{5, 0, 0}));
    EXPECT_EQ(Record(1).velocity, Vec3{});  // pinned
    EXPECT_EQ(Record(1).position, kSecondTarget);

    assembler.UseAge.value = 0.0;
    assembler.TimeToAssembleBy.value = 1.0;
    SetRandomSeed();
    assembler.Reset(1.0);
    assembler.ApplyToGroup(buffer);
    EXPECT_EQ(Record(0).position, kFirstTarget);
    EXPECT_EQ(Record(0).acceleration, Vec3{});
}

TEST(AssemblerActionTest, ValuesAreKeptToTheirRanges) {
    AssemblerAction assembler;
    assembler.TargetCount = 0;
    assembler.UseAge.value = 2.0;
    assembler.LagTime.value = -1.0;
    assembler.EaseOut.value = -1.0;
    assembler.TimeToAssembleBy.value = -1.0;
    assembler.ColorDuration.value = -1.0;
    assembler.Reset(0.0);
    EXPECT_EQ(assembler.UseAge.value, 1.0);
    EXPECT_EQ(assembler.LagTime.value, 0.0);
    EXPECT_EQ(assembler.EaseOut.value, 0.0);
    EXPECT_EQ(assembler.TimeToAssembleBy.value, 0.0);
    EXPECT_EQ(assembler.ColorDuration.value, 0.0);
}
