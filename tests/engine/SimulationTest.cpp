#include "engine/Simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/FountainAction.h"
#include "engine/RecordAction.h"
#include "foundation/Random.h"
#include "tests/engine/ActionTestFixture.h"
#include "tests/engine/ParticleFixtures.h"
#include "tests/engine/RecordHash.h"

namespace {

using action_fixtures::ConstantForce;

using Log = std::vector<std::string>;

// Logs its SetTime and ApplyToGroup calls, and keeps every time and step length it was given.
class RecordingAction : public ParticleAction {
public:
    RecordingAction(std::string name, int8_t key, Log& log) : name_(std::move(name)), log_(&log) { order = key; }

    void SetTime(double t) override {
        ParticleAction::SetTime(t);
        log_->push_back("set " + name_);
        times.push_back(t);
        steps.push_back(dt);
    }
    void ApplyToGroup(ParticleBuffer&) override { log_->push_back("apply " + name_); }

    std::vector<double> times;
    std::vector<double> steps;

private:
    std::string name_;
    Log* log_;
};

// Kills record 0 at the first sub-step it is applied in, as the death controller does.
class KillFirstRecord : public ParticleAction {
public:
    KillFirstRecord() { order = ActionOrder::kDeath; }
    void ApplyToGroup(ParticleBuffer& buffer) override {
        ParticleRecord& record = buffer.Records()[0];
        if (IsLive(record)) Kill(record, static_cast<float>(time));
    }
};

// After the position integration: keeps what record 0 looks like at every sub-step.
class WatchFirstRecord : public ParticleAction {
public:
    WatchFirstRecord() { order = ActionOrder::kCollision; }
    void ApplyToGroup(ParticleBuffer& buffer) override {
        killed.push_back(IsKilled(buffer.Records()[0]));
        positions.push_back(buffer.Records()[0].position);
    }
    std::vector<bool> killed;
    std::vector<Vec3> positions;
};

// Works record by record at any key: keeps what record 0 looks like when it gets there, and
// kills it when asked.
class WatchRecordZero : public RecordAction {
public:
    WatchRecordZero(int8_t key, bool kills) : kills_(kills) { order = key; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t) override {
        if (begin != 0) return;
        ParticleRecord& record = buffer.Records()[0];
        velocity = record.velocity;
        position = record.position;
        finalColor = record.finalColor;
        if (kills_) Kill(record, static_cast<float>(time));
    }
    Vec3 velocity;
    Vec3 position;
    uint32_t finalColor = 0;

private:
    bool kills_;
};

// One object, "Probe", that stands still; the registry samples it through this table.
struct ProbeHost {
    static HostItemId First(ItemType type, HostItemId) { return type == ItemType::Object ? 1 : 0; }
    static HostItemId Next(HostItemId) { return 0; }
    static const char* Name(HostItemId item) { return item == 1 ? "Probe" : nullptr; }
    static void Param(HostItemId, ItemParam, double, double out[3]) { out[0] = out[1] = out[2] = 0.0; }
    static constexpr ItemInfo kTable{First, Next, Name, Param};
};

// Logs the time at which the Probe was last sampled whenever it is told the time.
class SampleWatcher : public ParticleAction {
public:
    explicit SampleWatcher(const LayoutItem& probe) : probe_(&probe) {}
    void SetTime(double t) override {
        ParticleAction::SetTime(t);
        sampledAt.push_back(probe_->sampleTime);
    }
    std::vector<double> sampledAt;

private:
    const LayoutItem* probe_;
};

// A simulation with one group of eight records, whose first record a test may bring to life.
class SimulationTest : public ::testing::Test {
protected:
    SimulationTest() {
        buffer.Resize(8);
        simulation.AddGroup(buffer);
    }

    // Registers an action and links the group to it, as an activated controller does. The
    // fixture's Simulation goes after the test's actions, but only frees its list nodes.
    void Activate(ParticleAction& action) {
        simulation.RegisterAction(action);
        action.LinkGroup(buffer);
    }
    void Deactivate(ParticleAction& action) {
        if (simulation.FindAction(action) != nullptr) simulation.Actions().RemoveCurrent();
    }
    std::vector<int8_t> ListedKeys() {
        std::vector<int8_t> keys;
        for (ParticleAction* action = simulation.Actions().First(); action; action = simulation.Actions().Next())
            keys.push_back(action->order);
        return keys;
    }
    ParticleRecord& First() { return buffer.Records()[0]; }

    Simulation simulation;
    ParticleBuffer buffer;
    Log log;
};

const std::vector<int8_t> kBuiltInKeys = {120, 60, 50, 25};

}  // namespace

TEST_F(SimulationTest, NewSimulationListsTheFourBuiltInsAndLinksAddedGroups) {
    Simulation fresh;
    EXPECT_EQ(fresh.Time(), 0.0);
    EXPECT_EQ(fresh.FramesPerSecond(), 30.0);
    EXPECT_EQ(fresh.Oversampling(), 1u);
    EXPECT_EQ(ListedKeys(), kBuiltInKeys);
    for (ParticleAction* action = simulation.Actions().First(); action; action = simulation.Actions().Next())
        EXPECT_NE(action->FindLink(buffer), nullptr);
    EXPECT_NE(simulation.ReleaseStep().FindLink(buffer), nullptr);
    EXPECT_EQ(simulation.ReleaseStep().order, ActionOrder::kReleaseDead);
}

TEST_F(SimulationTest, ActionsRunByDescendingSignedKeyAndEqualKeysInRegistrationOrder) {
    RecordingAction forceA("forceA", 70, log);
    RecordingAction forceB("forceB", 70, log);
    RecordingAction emitter("emitter", 100, log);
    RecordingAction late("late", 25, log);
    RecordingAction negative("negative", static_cast<int8_t>(200), log);
    RecordingAction first("first", 127, log);
    for (ParticleAction* action : {&forceA, &forceB, &emitter, &late, &negative, &first}) Activate(*action);

    EXPECT_EQ(ListedKeys(), (std::vector<int8_t>{127, 120, 100, 70, 70, 60, 50, 25, 25, -56}));
    ASSERT_EQ(simulation.Actions().At(2), &emitter);
    EXPECT_EQ(simulation.Actions().At(3), &forceA);
    EXPECT_EQ(simulation.Actions().At(4), &forceB);
    EXPECT_EQ(simulation.Actions().At(8), &late);  // after the colour mix of the same key

    simulation.Step(0.1);
    const Log order = {"set first",     "set emitter",   "set forceA",     "set forceB",
                       "set late",      "set negative",  "apply first",    "apply emitter",
                       "apply forceA",  "apply forceB",  "apply late",     "apply negative"};
    EXPECT_EQ(log, order);
}

TEST_F(SimulationTest, RegistrationStoresTheKeyTheActionReports) {
    struct ReportsNinety : ParticleAction {
        int8_t OrderKey() const override { return 90; }
    } death;
    simulation.RegisterAction(death);
    EXPECT_EQ(death.order, 90);
    EXPECT_EQ(ListedKeys(), (std::vector<int8_t>{120, 90, 60, 50, 25}));

    EXPECT_EQ(simulation.FindAction(death), &death);
    Deactivate(death);
    EXPECT_EQ(simulation.FindAction(death), nullptr);
    EXPECT_EQ(ListedKeys(), kBuiltInKeys);
}

TEST_F(SimulationTest, RemovingAGroupUnlinksItEverywhereAndAnUnknownOneChangesNothing) {
    RecordingAction force("force", 70, log);
    Activate(force);
    ParticleBuffer stranger;
    simulation.RemoveGroup(stranger);
    EXPECT_EQ(simulation.Groups().Count(), 1);
    EXPECT_NE(force.FindLink(buffer), nullptr);

    simulation.RemoveGroup(buffer);
    EXPECT_EQ(simulation.Groups().Count(), 0);
    for (ParticleAction* action = simulation.Actions().First(); action; action = simulation.Actions().Next())
        EXPECT_TRUE(action->links.empty());
    EXPECT_TRUE(simulation.ReleaseStep().links.empty());
}

TEST_F(SimulationTest, SetTimeEmptiesTheGroupsAndResetsEveryActionAtTheTime) {
    RecordingAction force("force", 70, log);
    Activate(force);
    int calls = 0;
    simulation.stepCallback = [&](Simulation&) {
        ++calls;
        return 1;
    };
    simulation.AdvanceFrames(3);
    MakeAlive(First(), 0.0f, {1, 1, 1}, {1, 0, 0});

    simulation.SetTime(2.0);
    EXPECT_EQ(simulation.Time(), 2.0);
    EXPECT_TRUE(IsFree(First()));
    EXPECT_EQ(buffer.Time(), 0.0);
    EXPECT_EQ(force.time, 2.0);
    EXPECT_EQ(force.dt, 0.0);
    EXPECT_EQ(simulation.ReleaseStep().time, 2.0);
    EXPECT_EQ(calls, 2);

    simulation.SetTime(std::nan(""));  // refused: nothing changes, no callback
    EXPECT_EQ(simulation.Time(), 2.0);
    EXPECT_EQ(force.time, 2.0);
    EXPECT_EQ(calls, 2);
}

TEST_F(SimulationTest, AFrameRunsItsSubStepsEachAfterSamplingThenReleasesThenCallsBack) {
    simulation.layoutItems.SetItemInfo(&ProbeHost::kTable);
    LayoutItem* probe = simulation.layoutItems.AcquireByName("Probe");
    ASSERT_EQ(probe->id, 1);
    SampleWatcher watcher(*probe);
    RecordingAction recorder("recorder", 70, log);
    Activate(watcher);
    Activate(recorder);
    simulation.SetFramesPerSecond(32.0);
    simulation.SetOversampling(4);
    simulation.SetTime(0.0);
    recorder.times.clear();
    recorder.steps.clear();
    watcher.sampledAt.clear();
    std::vector<double> releasedAt;
    simulation.stepCallback = [&](Simulation& s) {
        releasedAt.push_back(s.ReleaseStep().time);
        return 0;  // not an abort: the Simulation ignores the result
    };

    EXPECT_EQ(simulation.AdvanceFrames(1), 1);
    EXPECT_EQ(releasedAt, std::vector<double>{1.0 / 32.0});
    EXPECT_EQ(simulation.Time(), 1.0 / 32.0);
    const std::vector<double> subSteps = {1.0 / 128, 2.0 / 128, 3.0 / 128, 4.0 / 128};
    EXPECT_EQ(recorder.times, subSteps);
    EXPECT_EQ(recorder.steps, std::vector<double>(4, 1.0 / 128));
    EXPECT_EQ(watcher.sampledAt, subSteps);
    EXPECT_EQ(std::count(log.begin(), log.end(), "apply recorder"), 4);

    simulation.Step(0.5);
    EXPECT_EQ(releasedAt.size(), 2u);
    EXPECT_EQ(recorder.times.size(), 8u);
    simulation.layoutItems.Release(probe);
}

TEST_F(SimulationTest, AParticleUnderAForceAfterOneFrame) {
    struct Case {
        int oversampling;
        Vec3 position;
        Vec3 previousPosition;
    };
    // Semi-implicit Euler with n sub-steps of h = 1/(32 n): v_k = v0 + k a h, and the position
    // gains h (v_1 + ... + v_n) = n h v0 + a h^2 n (n + 1) / 2.
    const Case cases[] = {
        {1, {0.0625, 0.984375, 0}, {0, 1, 0}},
        {4, {0.0625, 0.990234375, 0}, {0.046875, 0.994140625, 0}},
    };
    ConstantForce force({0, -16, 0});
    Activate(force);
    simulation.SetFramesPerSecond(32.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oversampling);
        simulation.SetOversampling(c.oversampling);
        simulation.SetTime(0.0);
        MakeAlive(First(), 0.0f, {0, 1, 0}, {2, 0, 0});

        EXPECT_EQ(simulation.AdvanceFrames(1), 1);
        EXPECT_EQ(simulation.Time(), 1.0 / 32.0);
        EXPECT_EQ(First().velocity, (Vec3{2, -0.5, 0}));
        EXPECT_EQ(First().position, c.position);
        EXPECT_EQ(First().previousPosition, c.previousPosition);
        EXPECT_EQ(First().acceleration, (Vec3{0, -16, 0}));
        EXPECT_TRUE(IsFree(buffer.Records()[1]));
    }
}

TEST_F(SimulationTest, ARecordKilledInTheFirstSubStepStaysStillAndIsFreeWhenTheFrameEnds) {
    KillFirstRecord killer;
    WatchFirstRecord watcher;
    Activate(killer);
    Activate(watcher);
    simulation.SetOversampling(4);
    simulation.SetTime(0.0);
    MakeAlive(First(), 0.0f, {1, 2, 3}, {30, 0, 0});
    buffer.Collisions()[0].contact = &buffer.ContactSlot(0);

    simulation.AdvanceFrames(1);
    EXPECT_EQ(watcher.killed, std::vector<bool>(4, true));
    EXPECT_EQ(watcher.positions, std::vector<Vec3>(4, Vec3{1, 2, 3}));
    ExpectFree(buffer, 0);

    // A group whose release link weighs nothing keeps its killed records.
    simulation.ReleaseStep().FindLink(buffer)->value = 0.0;
    MakeAlive(First(), 0.0f, {1, 2, 3}, {30, 0, 0});
    simulation.AdvanceFrames(1);
    EXPECT_TRUE(IsKilled(First()));
}

// The built-in steps that follow each other run as one pass, but an action listed between
// them still sees the first one's work and not the second's: between the two integrations
// the new velocity and the old position, after the colour mix the new colour, and a record
// it kills there is still released when the frame ends.
TEST_F(SimulationTest, AnActionBetweenTwoBuiltInsSeesTheFirstDoneAndNotTheSecond) {
    ConstantForce force({0, -16, 0});
    WatchRecordZero between(55, false);
    WatchRecordZero last(10, true);
    Activate(force);
    Activate(between);
    Activate(last);
    simulation.SetFramesPerSecond(32.0);
    simulation.SetTime(0.0);
    MakeAlive(First(), 0.0f, {0, 1, 0}, {2, 0, 0});
    First().baseColor = 0x00112233u;

    simulation.AdvanceFrames(1);
    EXPECT_EQ(between.velocity, (Vec3{2, -0.5, 0}));
    EXPECT_EQ(between.position, (Vec3{0, 1, 0}));
    EXPECT_EQ(last.position, (Vec3{0.0625, 0.984375, 0}));
    EXPECT_EQ(last.finalColor, 0x00112233u);
    ExpectFree(buffer, 0);
}

TEST_F(SimulationTest, FramesRoundHalfAwayFromZeroAndTimeSnapsToTheGrid) {
    struct Case {
        double startFrames;  // the time SetTime jumps to, in frames
        int32_t advance;
        int32_t frame;
    };
    simulation.SetFramesPerSecond(32.0);  // every time below is exact
    const Case cases[] = {
        {0.0, 1, 1},   {2.5, 0, 3},  {-0.5, 0, -1}, {-2.5, 0, -3}, {0.49, 0, 0},
        {1.51, 1, 3},  {-0.49, 0, 0}, {10.0, 5, 15}, {0.0, 300, 300},
        {1e12, 0, std::numeric_limits<int32_t>::max()},  // beyond the frame numbers: the last one
        {-1e12, 0, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startFrames << " + " << c.advance);
        simulation.SetTime(c.startFrames / 32.0);
        EXPECT_EQ(simulation.AdvanceFrames(c.advance), c.frame);
        EXPECT_EQ(simulation.Time(), c.frame / 32.0);
    }

    // The actions keep the unsnapped time of their last sub-step.
    RecordingAction recorder("recorder", 70, log);
    Activate(recorder);
    simulation.SetTime(0.2 / 32.0);
    simulation.AdvanceFrames(1);
    EXPECT_EQ(recorder.time, 0.2 / 32.0 + 1 / 32.0);
    EXPECT_EQ(simulation.Time(), 1 / 32.0);
}

TEST_F(SimulationTest, SnappingBackNeverGivesAnActionANegativeStep) {
    RecordingAction recorder("recorder", 70, log);
    Activate(recorder);
    simulation.SetFramesPerSecond(32.0);
    simulation.SetOversampling(4);
    simulation.SetTime(0.49 / 32.0);
    simulation.AdvanceFrames(1);  // ends at 1.49 frames, snapped back to frame 1
    simulation.AdvanceFrames(1);  // its first sub-step lies at 1.25 frames
    ASSERT_EQ(recorder.steps.size(), 9u);
    EXPECT_EQ(recorder.steps[5], 0.0);
    for (double step : recorder.steps) EXPECT_GE(step, 0.0);
}

TEST_F(SimulationTest, OversamplingIsClampedWhereverItIsSet) {
    const std::pair<int64_t, uint32_t> cases[] = {
        {0, 1}, {1, 1}, {4, 4}, {1000, 1000}, {1001, 1000}, {-5, 1}, {int64_t{1} << 40, 1000}, {4294967295, 1000},
    };
    for (const auto& [set, kept] : cases) {
        simulation.SetOversampling(set);
        EXPECT_EQ(simulation.Oversampling(), kept) << set;
    }
}

TEST_F(SimulationTest, AFrameRateThatIsNotPositiveAndFiniteIsIgnored) {
    for (double rate : {0.0, -24.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        simulation.SetFramesPerSecond(rate);
        EXPECT_EQ(simulation.FramesPerSecond(), 30.0) << rate;
    }
    simulation.SetFramesPerSecond(25.0);
    EXPECT_EQ(simulation.FramesPerSecond(), 25.0);
}

TEST_F(SimulationTest, AStepBackwardsOrNotFiniteReachesNoActionButStillReleasesAndCallsBack) {
    RecordingAction recorder("recorder", 70, log);
    Activate(recorder);
    simulation.SetTime(1.0);
    int calls = 0;
    simulation.stepCallback = [&](Simulation&) {
        ++calls;
        return 1;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    for (double dt : {-0.1, std::nan(""), infinity, -infinity}) {
        SCOPED_TRACE(dt);
        Kill(First(), 1.0f);
        const int before = calls;
        simulation.Step(dt);
        EXPECT_EQ(simulation.Time(), 1.0);
        EXPECT_EQ(recorder.times, std::vector<double>{1.0});  // only the Reset of SetTime
        EXPECT_TRUE(IsFree(First()));
        EXPECT_EQ(calls, before + 1);
    }
    EXPECT_EQ(simulation.AdvanceFrames(-2), 30);
    EXPECT_EQ(simulation.Time(), 1.0);

    // Nor does a finite step that would end past the largest time.
    const double latest = std::numeric_limits<double>::max();
    simulation.SetTime(latest);
    simulation.Step(latest);
    EXPECT_EQ(simulation.Time(), latest);
    EXPECT_EQ(recorder.times, (std::vector<double>{1.0, latest}));

    // Such a step releases also after a frame whose last run took the release step along.
    simulation.SetTime(1.0);
    simulation.Step(1.0 / 30.0);
    Kill(First(), 1.0f);
    simulation.Step(-0.1);
    EXPECT_TRUE(IsFree(First()));
}

namespace {

// Revives up to three free records per sub-step with a random velocity and colour.
class Spray : public ParticleAction {
public:
    Spray() { order = ActionOrder::kEmitters; }
    void ApplyToGroup(ParticleBuffer& buffer) override {
        int born = 0;
        for (ParticleRecord& record : buffer.Records()) {
            if (born == 3) break;
            if (!IsFree(record)) continue;
            const Vec3 velocity{RandomUnit() * 4.0 - 2.0, RandomUnit() * 6.0, RandomUnit() * 4.0 - 2.0};
            MakeAlive(record, static_cast<float>(time), {0, 0, 0}, velocity);
            record.baseColor = static_cast<uint32_t>(RandomNext()) & 0x00ffffffu;
            ++born;
        }
    }
};

// Fades particles out through the death layer over their second quarter second, then kills
// them.
class Fade : public ParticleAction {
public:
    Fade() { order = ActionOrder::kDeath; }
    void ApplyToGroup(ParticleBuffer& buffer) override {
        for (ParticleRecord& record : buffer.Records()) {
            if (!IsLive(record)) continue;
            const double age = time - record.birthTime;
            if (age > 0.5) {
                Kill(record, static_cast<float>(time));
            } else if (age > 0.25) {
                record.deathTime = static_cast<float>(time);
                record.colorLayers[ColorLayerValueIndex(3, 2)] = 255;
                record.colorLayers[ColorLayerWeightIndex(3, 2)] = static_cast<uint8_t>((age - 0.25) * 1000.0);
            }
        }
    }
};

}  // namespace

TEST_F(SimulationTest, ASceneSimulatesToTheSameStateEveryTime) {
    Spray spray;
    Fade fade;
    ConstantForce gravity({0, -9.81, 0});
    Activate(spray);
    Activate(fade);
    Activate(gravity);
    ParticleBuffer second;
    ASSERT_TRUE(second.Resize(40));
    simulation.AddGroup(second);
    spray.LinkGroup(second);
    gravity.LinkGroup(second);
    SetRandomSeed(kRandomInitialSeed);
    simulation.SetOversampling(3);
    simulation.SetTime(0.0);

    for (int frame = 0; frame < 120; ++frame) simulation.AdvanceFrames(1);
    RecordHash hash;
    int live = 0;
    for (const ParticleBuffer* group : {&buffer, &second}) {
        hash.AddGroup(*group);
        for (const ParticleRecord& record : group->Records()) live += IsLive(record) ? 1 : 0;
    }
    EXPECT_GT(live, 0);
    EXPECT_EQ(hash.Value(), 0xe8d47d6ce4b38688ull) << std::hex << hash.Value();
    simulation.RemoveGroup(second);
}

namespace {

// Record by record, between the clear step and the emitters: brings the free records below
// `below` to life, as a work on each record may.
class ClaimLowRecords : public ParticleAction {
public:
    explicit ClaimLowRecords(uint32_t below) : below_(below) { order = 110; }
    RecordAccess Access() const override { return RecordAccess::EachRecord; }
    void ApplyToGroup(ParticleBuffer& buffer) override { ApplyToRecords(buffer, 0, buffer.Count()); }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override {
        for (uint32_t i = begin; i < std::min(end, below_); ++i)
            if (IsFree(buffer.Records()[i])) MakeAlive(buffer.Records()[i], -5.0f, {}, {});
    }

private:
    uint32_t below_;
};

}  // namespace

// A Fountain's births take their records once the actions before them are done with theirs:
// the records the claim brings to life in the same sub-step are not taken, on one thread as
// on four, and the clear step that waits for the Fountain still clears every record.
TEST_F(SimulationTest, BirthsTakeTheRecordsTheActionsBeforeThemLeftFree) {
    for (const uint32_t threads : {1u, 4u}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        ParticleBuffer group;
        group.Resize(20000);
        simulation.AddGroup(group);
        simulation.SetThreadCount(threads);
        FountainAction fountain;
        ClaimLowRecords claim(3);
        fountain.BirthRate.value = 5 * 30.0;
        ParticleAction* const actions[] = {&fountain, &claim};
        for (ParticleAction* action : actions) {
            simulation.RegisterAction(*action);
            action->LinkGroup(group);
        }
        simulation.SetTime(0.0);
        for (ParticleRecord& record : group.Records()) record.acceleration = {1.0, 1.0, 1.0};
        simulation.AdvanceFrames(1);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(group.Records()[i].birthTime, -5.0f) << i;
        for (uint32_t i = 3; i < 8; ++i) EXPECT_NEAR(group.Records()[i].birthTime, 1.0 / 30.0, 1e-7) << i;
        EXPECT_TRUE(IsFree(group.Records()[8]));
        for (const ParticleRecord& record : group.Records()) ASSERT_EQ(record.acceleration, Vec3{});
        for (ParticleAction* action : actions)
            if (simulation.FindAction(*action) != nullptr) simulation.Actions().RemoveCurrent();
        simulation.RemoveGroup(group);
    }
}

// Only the groups a Fountain reaches have their records taken and their draws made: a group
// linked at weight 0 ahead of the other leaves the other's births what the Fountain alone
// gives it from the same seed.
TEST_F(SimulationTest, BirthsDrawOnlyForTheGroupsTheyReach) {
    ParticleBuffer skipped;
    ParticleBuffer reached;
    skipped.Resize(50);
    reached.Resize(50);
    simulation.AddGroup(skipped);
    simulation.AddGroup(reached);
    FountainAction fountain;
    fountain.BirthRate.value = 10 * 30.0;
    simulation.RegisterAction(fountain);
    fountain.LinkGroup(skipped);
    fountain.LinkGroup(reached);
    fountain.FindLink(skipped)->value = 0.0;
    SetRandomSeed();
    simulation.SetTime(0.0);
    simulation.AdvanceFrames(1);

    FountainAction alone;
    alone.BirthRate.value = fountain.BirthRate.value;
    ParticleBuffer expected;
    expected.Resize(50);
    SetRandomSeed();
    alone.Reset(0.0);
    alone.SetTime(1.0 / 30.0);
    alone.Emit(expected);
    for (uint32_t i = 0; i < 50; ++i) {
        EXPECT_TRUE(IsFree(skipped.Records()[i])) << i;
        EXPECT_EQ(reached.Details()[i].birthPosition, expected.Details()[i].birthPosition) << i;
        EXPECT_EQ(reached.Records()[i].velocity, expected.Records()[i].velocity) << i;
    }
    if (simulation.FindAction(fountain) != nullptr) simulation.Actions().RemoveCurrent();
}
