#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/Random.h"
#include "project/AbortFlag.h"
#include "project/DocumentIdle.h"
#include "project/ParticleGroup.h"
#include "project/ParticleGroupInstance.h"
#include "project/ProjectDocument.h"
#include "project/SettingsGroups.h"
#include "tests/engine/RecordHash.h"
#include "ProjectDocumentFixture.h"

namespace {

constexpr double kFps = 30.0;

int64_t FrameOf(double seconds) { return std::llround(seconds * kFps); }

class TimeControlTest : public ProjectDocumentTest {
protected:
    // A new project over 0 to 5 seconds (frames 0 to 150) with nothing recorded, the random
    // seeds reset after it.
    void NewProject(int16_t loop = 0, int16_t record = 0) {
        ASSERT_EQ(document->New(), kDefaultNotReadable);
        Group().EraseFrames();
        ASSERT_TRUE(document->Settings()->SetStop(5.0));
        document->Settings()->Loop = loop;
        document->SetRecordMode(record);
        Reseed();
    }
    static void Reseed() {
        SetRandomSeed();
        SetRuntimeRandSeed();
    }
    ParticleGroupInstance& Group() { return *static_cast<ParticleGroupInstance*>(document->GroupFolder()->FirstChildGroup()); }
    uint64_t GroupHash() {
        RecordHash hash;
        hash.AddGroup(Group());
        return hash.Value();
    }
    uint32_t RecordedFrames() { return Group().AttachedFile()->FrameCount(); }
    // The group's records after a fresh run from Start to the frame.
    uint64_t StraightRunTo(int64_t frame) {
        NewProject();
        EXPECT_TRUE(document->SetTime(frame / kFps));
        return GroupHash();
    }
};

struct RangeCase {
    const char* what;
    int16_t loop;
    int16_t record;
    double time;
    int64_t frame;
    int16_t recordAfter;
    uint32_t recordedFrames;  // frames in the effect file afterwards (0: not recording)
};

// From a new project at frame 0, simulating.
TEST_F(TimeControlTest, TheRangeRulesKeepEveryMoveBetweenStartAndStop) {
    const RangeCase cases[] = {
        {"loop off, past Stop", 0, 0, 10.0, 150, 0, 0},
        {"loop off, before Start", 0, 0, -1.0, 0, 0, 0},
        {"loop on, past Stop wraps to Start", 1, 0, 5.1, 0, 0, 0},
        {"loop on, before Start wraps to Stop", 1, 0, -0.1, 150, 0, 0},
        {"loop on, Start itself does not wrap", 1, 0, 0.0, 0, 0, 0},
        {"loop on, Stop itself does not wrap", 1, 0, 5.0, 150, 0, 0},
        {"loop and record past Stop: up to Stop once", 1, 1, 5.1, 150, 0, 151},
        {"loop and record before Start", 1, 1, -0.1, 0, 1, 1},
        {"record within the range", 0, 1, 1.0, 30, 1, 31},
        {"rounded to the nearest frame", 0, 0, 2.51, 75, 0, 0},
        {"half a frame rounds up", 0, 0, 1.5 / kFps, 2, 0, 0},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        NewProject(c.loop, c.record);
        EXPECT_TRUE(document->SetTime(c.time));
        EXPECT_EQ(FrameOf(document->CurrentTime()), c.frame);
        EXPECT_EQ(FrameOf(document->World()->Time()), c.frame);
        EXPECT_EQ(document->Settings()->Record, c.recordAfter);
        if (c.recordedFrames != 0) {
            EXPECT_EQ(RecordedFrames(), c.recordedFrames);
        }
    }
}

TEST_F(TimeControlTest, NegativeTimesRoundAwayFromZero) {
    NewProject();
    ASSERT_TRUE(document->Settings()->SetStart(-1.0));
    EXPECT_TRUE(document->SetTime(-0.05));
    EXPECT_EQ(FrameOf(document->CurrentTime()), -2);
    EXPECT_EQ(FrameOf(document->World()->Time()), -2);
}

// Times that lead nowhere: the same time again, a time that is no number, a call while a
// move is under way, a document without a project. Time 0 always runs.
TEST_F(TimeControlTest, MovesThatDoNothingAnswerNo) {
    EXPECT_FALSE(document->SetTime(1.0)) << "no project";
    EXPECT_FALSE(document->StepForward());
    EXPECT_FALSE(document->StepBackward());
    NewProject();
    EXPECT_TRUE(document->SetTime(0.0));
    EXPECT_TRUE(document->SetTime(0.0)) << "time 0 always restarts";
    EXPECT_TRUE(document->SetTime(1.0));
    EXPECT_FALSE(document->SetTime(1.0 + 1e-12));
    for (double time : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(document->SetTime(time)) << time;
    {
        TimeChangeScope busy;
        EXPECT_FALSE(document->SetTime(2.0)) << "entered again while moving";
    }
    EXPECT_EQ(FrameOf(document->CurrentTime()), 30);
    EXPECT_TRUE(document->SetTime(1e300)) << "a huge time is the last frame";
    EXPECT_EQ(FrameOf(document->CurrentTime()), 150);
}

TEST_F(TimeControlTest, AnAbortStopsAtTheLastFrameReached) {
    NewProject();
    document->World()->stepCallback = [](Simulation& simulation) {
        if (simulation.Time() > 3.5 / kFps) RequestAbort();
        return 1;
    };
    EXPECT_TRUE(document->SetTime(1.0));
    EXPECT_EQ(FrameOf(document->CurrentTime()), 4);
    document->World()->stepCallback = nullptr;
    EXPECT_TRUE(document->SetTime(1.0)) << "the next move clears the flag";
    EXPECT_EQ(FrameOf(document->CurrentTime()), 30);
}

TEST_F(TimeControlTest, StepsMoveOneFrameAndBackwardSimulatesAgainFromStart) {
    const uint64_t straight = StraightRunTo(9);
    NewProject();
    ASSERT_TRUE(document->SetTime(8 / kFps));
    EXPECT_TRUE(document->StepForward());
    EXPECT_TRUE(document->StepForward());
    EXPECT_EQ(FrameOf(document->CurrentTime()), 10);
    Reseed();
    EXPECT_TRUE(document->StepBackward());
    EXPECT_EQ(FrameOf(document->CurrentTime()), 9);
    EXPECT_EQ(GroupHash(), straight) << "restarted at Start and simulated again";
}

// Playing back puts recorded frames into the records, so the next simulated move must not
// go on from them.
TEST_F(TimeControlTest, SimulatingAfterAPlaybackStartsAgain) {
    const uint64_t straight = StraightRunTo(21);
    NewProject(0, 1);
    ASSERT_TRUE(document->SetTime(20 / kFps));
    document->simulate = 0;
    ASSERT_TRUE(document->SetTime(10 / kFps));
    EXPECT_EQ(FrameOf(document->World()->Time()), 20) << "a playback leaves the Simulation where it stood";
    document->simulate = 1;
    document->SetRecordMode(0);
    Reseed();
    ASSERT_TRUE(document->SetTime(21 / kFps));
    EXPECT_EQ(GroupHash(), straight);
}

// The Simulation standing before a Start that moved on does not step up to it: it begins
// there afresh, as a first move to that Start does.
TEST_F(TimeControlTest, AMoveToStartBeginsThereAfresh) {
    NewProject();
    ASSERT_TRUE(document->Settings()->SetStart(1.0));
    ASSERT_TRUE(document->SetTime(1.0));
    const uint64_t fresh = GroupHash();
    NewProject();
    ASSERT_TRUE(document->SetTime(0.5));
    ASSERT_TRUE(document->Settings()->SetStart(1.0));
    ASSERT_TRUE(document->SetTime(1.0));
    EXPECT_EQ(GroupHash(), fresh);
}

// A group switched to playing back between two simulated moves changes what the others
// step beside: they simulate again from Start.
TEST_F(TimeControlTest, AGroupSwitchedToPlaybackStartsTheOthersAgain) {
    const uint64_t straight = StraightRunTo(60);
    NewProject();
    ParticleGroupInstance* second = document->GroupFolder()->CreateGroup(*document);
    ASSERT_TRUE(document->SetTime(1.0));
    second->simulate = 0;
    Reseed();
    ASSERT_TRUE(document->SetTime(2.0));
    EXPECT_EQ(GroupHash(), straight);
}

TEST_F(TimeControlTest, AGroupThatIsNotSimulatedPlaysBackWhileTheOthersStep) {
    NewProject(0, 1);
    ASSERT_TRUE(document->SetTime(1.0));
    EXPECT_EQ(RecordedFrames(), 31u);
    Group().simulate = 0;
    EXPECT_TRUE(document->SetTime(2.0));
    EXPECT_EQ(FrameOf(document->World()->Time()), 30) << "no group to simulate: played back";
    EXPECT_EQ(RecordedFrames(), 31u) << "nothing recorded";
}

}  // namespace
