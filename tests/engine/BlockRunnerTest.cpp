#include "engine/BlockRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/ParticleBuffer.h"
#include "foundation/Random.h"

namespace {

// Works on the x of every record: adds a draw of the module's generator to it (drawing), or
// doubles it and adds one (not drawing). Where the draws went and in what order the actions
// met each record both show in the x values.
class Shift : public ParticleAction {
public:
    explicit Shift(RecordAccess access) : access_(access) {}
    RecordAccess Access() const override { return access_; }
    void ApplyToGroup(ParticleBuffer& buffer) override { ApplyToRecords(buffer, 0, buffer.Count()); }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override {
        for (uint32_t i = begin; i < end; ++i) {
            double& x = buffer.Records()[i].position.x;
            x = access_ == RecordAccess::EachRecordDrawing ? x + RandomUnit() : 2.0 * x + 1.0;
        }
    }

private:
    RecordAccess access_;
};

constexpr RecordAccess kDraws = RecordAccess::EachRecordDrawing;
constexpr RecordAccess kEach = RecordAccess::EachRecord;

struct ActionPlan {
    RecordAccess access;
    bool first;   // linked to the first group
    bool second;  // linked to the second group, after the first
};

// Runs the actions as the Simulation does: each action the runner admits joins the present
// run, or starts the next one when the runner refuses it; any other runs alone.
void RunInRuns(BlockRunner& runner, const std::vector<std::unique_ptr<Shift>>& actions) {
    runner.Begin();
    for (const auto& action : actions) {
        if (BlockRunner::Admits(*action) && runner.Add(*action)) continue;
        runner.Run();
        runner.Begin();
        if (!BlockRunner::Admits(*action)) action->ApplyToLinkedGroups();
        else runner.Add(*action);
    }
    runner.Run();
}

// The x of every record of both groups after the actions ran, one after the other or in
// runs, from the same seed.
std::vector<double> Outcome(uint32_t firstCount, uint32_t secondCount, const std::vector<ActionPlan>& plans,
                            bool inRuns) {
    ParticleBuffer first;
    ParticleBuffer second;
    first.Resize(firstCount);
    second.Resize(secondCount);
    std::vector<std::unique_ptr<Shift>> actions;
    for (const ActionPlan& plan : plans) {
        actions.push_back(std::make_unique<Shift>(plan.access));
        if (plan.first) actions.back()->LinkGroup(first);
        if (plan.second) actions.back()->LinkGroup(second);
    }
    SetRandomSeed(kRandomInitialSeed);
    if (inRuns) {
        BlockRunner runner;
        runner.SetThreadCount(4);
        RunInRuns(runner, actions);
    } else {
        for (const auto& action : actions) action->ApplyToLinkedGroups();
    }
    std::vector<double> xs;
    for (const ParticleBuffer* group : {&first, &second})
        for (const ParticleRecord& record : group->Records()) xs.push_back(record.position.x);
    return xs;
}

// x := scale x + offset on every record, counting its blocks and its finishes.
class Affine : public ParticleAction {
public:
    Affine(double scale, double offset) : scale_(scale), offset_(offset) {}
    RecordAccess Access() const override { return RecordAccess::EachRecord; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override {
        for (uint32_t i = begin; i < end; ++i) Map(buffer.Records()[i].position.x);
        ++blocks;
    }
    void FinishGroup(ParticleBuffer&) override { ++finishes; }
    void Map(double& x) const { x = scale_ * x + offset_; }

    int blocks = 0;
    int finishes = 0;

private:
    double scale_;
    double offset_;
};

// The work of two Affine actions in one pass.
class AffinePair : public ParticleAction {
public:
    AffinePair(const Affine& first, const Affine& second) : first_(first), second_(second) {}
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override {
        for (uint32_t i = begin; i < end; ++i) {
            first_.Map(buffer.Records()[i].position.x);
            second_.Map(buffer.Records()[i].position.x);
        }
        ++blocks;
    }
    int blocks = 0;

private:
    const Affine& first_;
    const Affine& second_;
};

}  // namespace

// A fused pair runs as one where its two actions follow each other among what a group gets,
// and not where they come apart or the other way round; either way the records end as the
// actions one after the other leave them, and each action still finishes the group.
TEST(BlockRunnerTest, AFusedPairRunsAsOneWhereItsActionsFollowEachOther) {
    enum Link { kNone, kSecond, kBoth };
    const struct Case {
        const char* name;
        std::vector<char> order;  // 'a', 'b' and the other action 'c'
        Link c;                   // the groups c reaches
        int pairBlocks;           // blocks the fused pair got, of one block a group
        int aBlocks;
    } cases[] = {
        {"a then b", {'a', 'b'}, kNone, 2, 0},
        {"c between them on both groups", {'a', 'c', 'b'}, kBoth, 0, 2},
        {"c between them on the second group only", {'a', 'c', 'b'}, kSecond, 1, 1},
        {"c before them", {'c', 'a', 'b'}, kBoth, 2, 0},
        {"b then a", {'b', 'a'}, kNone, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleBuffer groups[2];
        for (ParticleBuffer& group : groups) {
            group.Resize(10);
            for (uint32_t i = 0; i < 10; ++i) group.Records()[i].position.x = i;
        }
        Affine a(2.0, 1.0);
        Affine b(3.0, -5.0);
        Affine other(0.5, 7.0);
        AffinePair pair(a, b);
        for (Affine* action : {&a, &b})
            for (ParticleBuffer& group : groups) action->LinkGroup(group);
        if (c.c == kBoth) other.LinkGroup(groups[0]);
        if (c.c == kSecond || c.c == kBoth) other.LinkGroup(groups[1]);

        BlockRunner runner;
        runner.SetThreadCount(1);
        runner.Fuse(a, b, pair);
        runner.Begin();
        for (char name : c.order) ASSERT_TRUE(runner.Add(name == 'a' ? a : name == 'b' ? b : other));
        runner.Run();

        EXPECT_EQ(pair.blocks, c.pairBlocks);
        EXPECT_EQ(a.blocks, c.aBlocks);
        EXPECT_EQ(b.blocks, c.aBlocks);
        EXPECT_EQ(a.finishes, 2);
        EXPECT_EQ(b.finishes, 2);
        for (int g = 0; g < 2; ++g) {
            const bool reached = c.c == kBoth || (g == 1 && c.c == kSecond);
            for (uint32_t i = 0; i < 10; ++i) {
                double x = i;
                for (char name : c.order) {
                    if (name == 'a') a.Map(x);
                    else if (name == 'b') b.Map(x);
                    else if (reached) other.Map(x);
                }
                EXPECT_EQ(groups[g].Records()[i].position.x, x) << "group " << g << ", record " << i;
            }
        }
    }
}

// Whatever the runs, each record ends as running the actions one after the other leaves it,
// and every action draws its numbers in its own order of groups and records.
TEST(BlockRunnerTest, RunsGiveWhatTheActionsGiveOneAfterTheOther) {
    constexpr uint32_t kManyRecords = 3 * BlockRunner::kLeastThreadRecords;  // shared out over the workers
    const struct Case {
        const char* name;
        uint32_t firstCount;
        uint32_t secondCount;
        std::vector<ActionPlan> actions;
    } cases[] = {
        {"two drawing actions over several blocks", 200, 0, {{kDraws, true, false}, {kDraws, true, false}}},
        {"a drawing action and one after it that does not draw, on enough records for the workers",
         kManyRecords, 0, {{kDraws, true, false}, {kEach, true, false}}},
        {"a drawing action alone on enough records for the workers", kManyRecords, 0, {{kDraws, true, false}}},
        {"a drawing action on two groups, after one on the second", 100, 100,
         {{kEach, false, true}, {kDraws, true, true}}},
        {"actions that do not draw, on both groups", kManyRecords, 300,
         {{kEach, true, true}, {kEach, false, true}, {kEach, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> expected = Outcome(c.firstCount, c.secondCount, c.actions, false);
        const std::vector<double> got = Outcome(c.firstCount, c.secondCount, c.actions, true);
        ASSERT_EQ(got.size(), expected.size());
        size_t differ = 0;
        while (differ < got.size() && got[differ] == expected[differ]) ++differ;
        EXPECT_EQ(differ, got.size()) << "first different x at record " << differ << " of both groups";
    }
}

namespace {

// The clearing's stand-in: zeroes the acceleration's x of every record.
class Clearing : public ParticleAction {
public:
    RecordAccess Access() const override { return RecordAccess::EachRecord; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override {
        for (uint32_t i = begin; i < end; ++i) buffer.Records()[i].acceleration.x = 0.0;
        ++blocks;
    }
    int blocks = 0;
};

// Adds 1 to the acceleration's x and copies it into the position's x; takes the clearing
// over as x := 1.
class Taker : public Affine {
public:
    Taker() : Affine(1.0, 0.0) {}
    bool TakesOverClearing() const override { return true; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override {
        for (uint32_t i = begin; i < end; ++i) Pull(buffer.Records()[i], buffer.Records()[i].acceleration.x + 1.0);
        ++blocks;
    }
    void ApplyToClearedRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override {
        for (uint32_t i = begin; i < end; ++i) Pull(buffer.Records()[i], 1.0);
        ++clearedBlocks;
    }
    int clearedBlocks = 0;

private:
    static void Pull(ParticleRecord& record, double x) {
        record.acceleration.x = x;
        record.position.x = x;
    }
};

// Works on the position's y, or (not leaving the accelerations alone) on the acceleration's x.
class Bystander : public Affine {
public:
    explicit Bystander(bool leaves) : Affine(3.0, 2.0), leaves_(leaves) {}
    bool LeavesAccelerationAlone() const override { return leaves_; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override {
        for (uint32_t i = begin; i < end; ++i) {
            ParticleRecord& record = buffer.Records()[i];
            Map(leaves_ ? record.position.y : record.acceleration.x);
        }
    }

private:
    bool leaves_;
};

}  // namespace

// The clearing waits past the actions that leave the accelerations alone for an action that
// takes it over, and that action's cleared form stands for the two; an action that touches the
// accelerations between them, a taker before the clearing or no clearing named keeps every
// action apart. Either way the records end as the actions one after the other leave them.
TEST(BlockRunnerTest, AClearingIsTakenOverWhereNothingBetweenTouchesTheAccelerations) {
    const struct Case {
        const char* name;
        const char* order;  // 'k' the clearing, 't' the taker, 'l' leaves the accelerations alone, 'o' not
        bool named;         // FuseClearing told of the clearing
        bool paired;        // the one between and the taker fused as a pair
        bool takenOver;
    } cases[] = {
        {"the clearing then the taker", "kt", true, false, true},
        {"one that leaves the accelerations alone between", "klt", true, false, true},
        {"the one between paired with the taker", "klt", true, true, true},
        {"one that does not between", "kot", true, false, false},
        {"one that leaves them alone after one that does not", "kolt", true, false, false},
        {"the taker first", "tk", true, false, false},
        {"the clearing not named", "kt", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clearing clearing;
        Taker taker;
        Bystander leaves(true);
        Bystander touches(false);
        AffinePair pair(leaves, taker);
        auto named = [&](char name) -> ParticleAction& {
            switch (name) {
                case 'k': return clearing;
                case 't': return taker;
                case 'l': return leaves;
                default: return touches;
            }
        };
        ParticleBuffer group;
        group.Resize(10);
        for (uint32_t i = 0; i < 10; ++i) {
            group.Records()[i].acceleration.x = i + 0.5;
            group.Records()[i].position = {-1.0, static_cast<double>(i), 0.0};
        }
        ParticleBuffer expected;
        expected.Resize(10);
        std::ranges::copy(group.Records(), expected.Records().begin());
        for (const char* name = c.order; *name; ++name) {
            named(*name).LinkGroup(group);
            named(*name).ApplyToRecords(expected, 0, expected.Count());
        }
        taker.blocks = 0;
        clearing.blocks = 0;

        BlockRunner runner;
        runner.SetThreadCount(1);
        if (c.named) runner.FuseClearing(clearing);
        if (c.paired) runner.Fuse(leaves, taker, pair);
        runner.Begin();
        for (const char* name = c.order; *name; ++name) ASSERT_TRUE(runner.Add(named(*name)));
        runner.Run();

        EXPECT_EQ(taker.clearedBlocks, c.takenOver ? 1 : 0);
        EXPECT_EQ(taker.blocks, c.takenOver ? 0 : 1);
        EXPECT_EQ(clearing.blocks, c.takenOver ? 0 : 1);
        EXPECT_EQ(taker.finishes, 1);
        EXPECT_EQ(pair.blocks, 0);  // the taker's cleared form wins over the pair
        for (uint32_t i = 0; i < 10; ++i) {
            EXPECT_EQ(group.Records()[i].acceleration, expected.Records()[i].acceleration) << "record " << i;
            EXPECT_EQ(group.Records()[i].position, expected.Records()[i].position) << "record " << i;
        }
    }
}
