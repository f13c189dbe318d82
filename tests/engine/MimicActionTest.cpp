#include "engine/MimicAction.h"

#include <gtest/gtest.h>

#include "engine/Envelope.h"
#include "tests/engine/ActionTestFixture.h"
#include "tests/engine/EnvelopeFixtures.h"

namespace {

using action_fixtures::ActionTest;

constexpr double kFrame = 1.0 / 32.0;

// A value that rises 1 per second of age: a linear envelope from 0 at 0 s to 1 at 1 s.
void RiseOnePerSecond(Parameter& parameter) {
    parameter.SetKind(ParameterKind::Envelope);
    Envelope& envelope = *parameter.EnvelopeSource();
    for (double t : {0.0, 1.0}) envelope.InsertKey(Key(t, {t}, 0));
}

class MimicActionTest : public ActionTest {
protected:
    MimicActionTest() { Activate(mimic); }
    // The record at index born at time 0, with its birth position, as an emitter leaves it.
    ParticleRecord& Born(uint32_t index, const Vec3& position, const Vec3& velocity) {
        MakeAlive(Record(index), 0.0f, position, velocity);
        Details(index).birthPosition = position;
        return Record(index);
    }
    ParticleDetails& Details(uint32_t index) { return buffer.Details()[index]; }
    MimicAction mimic;
};

TEST_F(MimicActionTest, ADrivenAxisFollowsItsValueFromTheBirthPositionWithTheMatchingVelocity) {
    mimic.MimicX.value = 1.0;
    RiseOnePerSecond(mimic.X);
    simulation.SetTime(0.0);
    ParticleRecord& record = Born(0, {5, 0, 0}, {0, 2, 0});

    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        simulation.AdvanceFrames(1);
        // x is driven; y and z follow the velocity as before.
        EXPECT_EQ(record.position, (Vec3{5 + frame * kFrame, frame * 2 * kFrame, 0}));
        EXPECT_EQ(record.velocity, (Vec3{1, 2, 0}));
    }
}

TEST_F(MimicActionTest, AConstantOffsetHoldsEveryParticleAtItsOwnBirthPosition) {
    mimic.MimicY.value = 1.0;
    mimic.Y.value = 2.0;
    simulation.SetTime(0.0);
    Born(0, {0, 1, 0}, {});
    Born(1, {3, -1, 0}, {});

    // The first frame jumps the 2 units: 64 per second for one frame. In the next the
    // integration first carries the particle on by that velocity, and the offset brings it
    // back to where the frame began: no displacement, no velocity.
    simulation.AdvanceFrames(1);
    EXPECT_EQ(Record(0).position, (Vec3{0, 3, 0}));
    EXPECT_EQ(Record(0).velocity, (Vec3{0, 64, 0}));
    EXPECT_EQ(Record(1).position, (Vec3{3, 1, 0}));
    simulation.AdvanceFrames(1);
    EXPECT_EQ(Record(0).position, (Vec3{0, 3, 0}));
    EXPECT_EQ(Record(0).velocity, Vec3{});
}

TEST_F(MimicActionTest, ASubStepOfNoLengthStopsAParticleWithADrivenPosition) {
    mimic.MimicZ.value = 1.0;
    mimic.Z.value = 1.0;
    simulation.SetTime(0.0);
    mimic.SetTime(0.0);  // no time has passed since the reset
    ParticleRecord& record = Born(0, {0, 0, 0}, {3, 4, 5});
    mimic.ApplyToGroup(buffer);
    EXPECT_EQ(record.position, (Vec3{0, 0, 1}));
    EXPECT_EQ(record.velocity, Vec3{});
}

TEST_F(MimicActionTest, DrivenAnglesReplaceOnlyTheirOwnPartOfTheOrientation) {
    mimic.MimicH.value = 1.0;
    mimic.H.value = 0.0;
    mimic.MimicSize.value = 1.0;
    RiseOnePerSecond(mimic.Size);
    simulation.SetTime(0.0);
    Born(0, {}, {});
    ParticleDetails& details = Details(0);
    details.orientation = EulerToQuaternion({0.3, 0.2, 0.1});

    simulation.AdvanceFrames(1);
    const Vec3 hpb = QuaternionToEuler(details.orientation);
    EXPECT_NEAR(hpb.x, 0.0, 1e-12);
    EXPECT_NEAR(hpb.y, 0.2, 1e-12);
    EXPECT_NEAR(hpb.z, 0.1, 1e-12);
    EXPECT_EQ(details.size, static_cast<float>(kFrame));
}

TEST_F(MimicActionTest, AFrozenParticleKeepsItsPlaceButStillTurnsAndGrows) {
    mimic.MimicX.value = 1.0;
    mimic.X.value = 4.0;
    mimic.MimicB.value = 1.0;
    mimic.B.value = 0.5;
    mimic.MimicSize.value = 1.0;
    mimic.Size.value = 2.0;
    simulation.SetTime(0.0);
    ParticleRecord& record = Born(0, {1, 1, 1}, {});
    record.flags |= kFrozenFlag;

    simulation.AdvanceFrames(1);
    EXPECT_EQ(record.position, (Vec3{1, 1, 1}));
    EXPECT_EQ(record.velocity, Vec3{});
    EXPECT_NEAR(QuaternionToEuler(Details(0).orientation).z, 0.5, 1e-12);
    EXPECT_EQ(Details(0).size, 2.0f);
}

TEST_F(MimicActionTest, WithEverySwitchOffNothingChanges) {
    mimic.X.value = 4.0;  // a value alone does not drive its channel
    mimic.Size.value = 2.0;
    simulation.SetTime(0.0);
    ParticleRecord& record = Born(0, {0, 0, 0}, {1, 0, 0});
    simulation.AdvanceFrames(1);
    EXPECT_EQ(record.position, (Vec3{kFrame, 0, 0}));
    EXPECT_EQ(Details(0).size, 1.0f);
    EXPECT_EQ(Details(0).orientation, Quaternion{});
}

}  // namespace
