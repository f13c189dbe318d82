/*
 * Runs each force item listed by ForceItemCases() through the same checks: project bytes,
 * registration with the simulation, menu creation, update masks, picking, dragging and simulated
 * results. An item made here joins the fixture's simulation and is linked to its group at once, so
 * its lifetime decides which actions act on that group. The tests therefore hold items in narrow
 * scopes and drop them before the next case. Grid spacing and random seeds are shared state, which
 * a test sets itself before it depends on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControllerFixtures.h"
#include "DrawnList.h"
#include "ForceItemCases.h"
#include "document/TreeDocument.h"
#include "engine/FountainAction.h"
#include "foundation/Random.h"
#include "foundation/String.h"
#include "project/ControllerGroup.h"
#include "project/ControllerItem.h"
#include "project/ControllerTypes.h"
#include "ui/MessageNode.h"
#include "view3d/DragBinder.h"

namespace {

class ForceItemsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so registrations never carry over from one
    // test to another. Items are locals of the test body and are destroyed before this member.
    ControllerWorld world;
};

// Casts across from the property side of an item to its action side; the two are the same object.
// The reference form throws std::bad_cast on a wrong type instead of giving a null to dereference.
ParticleAction& ActionOf(PropertyGroup& item) { return dynamic_cast<ParticleAction&>(item); }

// Holds only what WriteProject emits for the item itself; the last test uses WriteProjectTree
// instead. A failed write is recorded as a test failure, but the bytes gathered so far are still
// returned.
std::string OwnBytes(PropertyGroup& item) {
    return WrittenBytes([&](ProjectFileStream& stream) { EXPECT_EQ(item.WriteProject(stream), kStreamOk); });
}

TEST_F(ForceItemsTest, ANewItemWritesItsDefaultBlockAndReadsBackWhatWasSet) {
    for (const ForceItemCase& c : ForceItemCases()) {
        std::unique_ptr<PropertyGroup> item = c.make();
        // The expected block is built from the group's serial id at run time, so it can't be a
        // fixed string.
        EXPECT_EQ(OwnBytes(*item), c.defaultBlock(world.group.serialId)) << c.typeName;

        c.setUpItem(*item);
        item->SetName("Renamed");
        // Index 0 exists because a new item is already linked to the world's group. The value 0.5
        // differs from the initial 1.0, so a link value lost on the way through the file would
        // show.
        ActionOf(*item).links[0]->value = 0.5;
        const std::string bytes = OwnBytes(*item);
        // Without this check the round trip below could pass although none of the changes had
        // reached the file.
        EXPECT_NE(bytes, c.defaultBlock(world.group.serialId)) << c.typeName;
        std::unique_ptr<PropertyGroup> read = c.make();
        ReadInto(*read, bytes);
        // Writing the read item again compares all that the block carries in one step, without
        // listing fields for each type.
        EXPECT_EQ(OwnBytes(*read), bytes) << c.typeName;
        EXPECT_STREQ(read->Name().Text(), "Renamed");
    }
}

// Made by tag, from the folder's menu and as copies, each item adds exactly its action linked
// to the group; deactivating and deleting take that one out again, and an item read as
// inactive stays registered but disabled.
TEST_F(ForceItemsTest, EachItemAddsAndRemovesExactlyItsAction) {
    // Counts are checked relative to this baseline, so actions already in the simulation don't
    // matter.
    const size_t before = world.simulation.Actions().Count();
    for (const ForceItemCase& c : ForceItemCases()) {
        std::unique_ptr<PropertyGroup> made = CreateControllerByTypeName(c.typeName);
        ASSERT_NE(made, nullptr) << c.typeName;
        EXPECT_STREQ(made->TypeName(), c.typeName);
        EXPECT_STREQ(made->Name().Text(), c.name);
        auto& item = dynamic_cast<ControllerItemBase&>(*made);
        // Refers into the object owned by made, so it is valid only until made.reset().
        ParticleAction& action = ActionOf(item);
        EXPECT_EQ(world.simulation.Actions().Count(), before + 1) << c.typeName;
        ASSERT_NE(action.FindLink(world.group), nullptr);
        EXPECT_EQ(action.FindLink(world.group)->value, 1.0);

        item.Deactivate(world.simulation);
        EXPECT_EQ(world.simulation.Actions().Count(), before) << c.typeName;
        // Deactivating also drops the link to the group, besides taking the action off the list.
        EXPECT_EQ(action.FindLink(world.group), nullptr);
        item.Activate(world.simulation);
        // Activate registers the action again; ToggleActive then only disables it. The two ways of
        // switching off differ: this one leaves the action in the list.
        item.ToggleActive(&world.simulation);
        EXPECT_EQ(DrawnList().Draw(item), 0) << "disabled draws nothing: " << c.typeName;
        std::unique_ptr<ProjectItem> copy = item.Clone();
        EXPECT_TRUE(copy->IsActive());
        EXPECT_TRUE(ActionOf(*copy).enabled);
        // One for the disabled item and one for its copy. Had the toggle unregistered the item,
        // this would be before + 1.
        EXPECT_EQ(world.simulation.Actions().Count(), before + 2) << c.typeName;

        std::unique_ptr<PropertyGroup> read = c.make();
        // The item is still toggled off here, so its bytes carry the inactive state into a newly
        // made, active item.
        ReadInto(*read, OwnBytes(item));
        EXPECT_FALSE(read->IsActive());
        EXPECT_FALSE(ActionOf(*read).enabled);
        EXPECT_NE(world.simulation.FindAction(ActionOf(*read)), nullptr);
        read.reset();
        copy.reset();
        made.reset();
        EXPECT_EQ(world.simulation.Actions().Count(), before) << c.typeName;
    }
}

TEST_F(ForceItemsTest, TheFolderMenuMakesEachKindAsItsLastChild) {
    TreeDocument document;
    auto root = std::make_unique<ControllerGroup>();
    ControllerGroup* folder = root.get();
    document.SetRoot(std::move(root));
    for (const ForceItemCase& c : ForceItemCases()) {
        EXPECT_TRUE(folder->HandleMenu(c.menuIndex, document));
        // Items from earlier cases stay in the folder, so the newest one is found by walking to
        // the end of the sibling chain.
        PropertyGroup* last = folder->FirstChildGroup();
        ASSERT_NE(last, nullptr) << c.typeName;
        while (last->NextSiblingGroup() != nullptr) last = last->NextSiblingGroup();
        EXPECT_STREQ(last->TypeName(), c.typeName);
        // An assertion rather than an expectation, because the next line indexes entry 2.
        ASSERT_EQ(last->Commands().size(), 3u);
        EXPECT_STREQ(last->Commands()[2].text.Text(), "Activate/Deactivate");
    }
    // Drops whatever the menu commands posted while the document still exists, so nothing queued
    // reaches a later test.
    ClearPostedMessages();
}

TEST_F(ForceItemsTest, UpdatesReportWhatTheEditChanged) {
    for (const ForceItemCase& c : ForceItemCases()) {
        std::unique_ptr<PropertyGroup> item = c.make();
        // One item takes all the rows in turn, so each mask must also hold after the updates
        // before it.
        for (const auto& [row, mask] : c.masks) EXPECT_EQ(item->Update(0.0, row), mask) << c.typeName << " row " << row;
    }
}

// The shape's centre picks within the grid spacing, while the shape is switched on.
TEST_F(ForceItemsTest, PicksTheShapesCentreWithinTheGridSpacing) {
    // The pick segment runs along the x axis through the origin. A centre at (0, 1.5, 0) lies 1.5
    // away from it: a miss at spacing 1, a hit at spacing 2.
    const Vec3 start{-10, 0, 0}, end{10, 0, 0};
    for (const ForceItemCase& c : ForceItemCases()) {
        SetGridSpacing(1.0);
        std::unique_ptr<PropertyGroup> item = c.make();
        // Moves the force's own placement 50 units off the segment, so that a hit can only come
        // from the shape. Cases without a placement leave placedOf empty.
        if (ForcePlacement* placed = c.placedOf ? c.placedOf(*item) : nullptr) placed->Position.SetValues(0.0, 50.0, 0.0);
        c.shapeOf(*item).Position.SetValues(0.0, 1.5, 0.0);
        if (c.switchShape) c.switchShape(*item, true);
        item->Update(0.0, 0);
        // HitTest lowers this value on a hit, so it starts far beyond the segment's length and is
        // reset before the last pick.
        double distance = 1e9;
        EXPECT_FALSE(item->HitTest(start, end, distance)) << c.typeName;
        SetGridSpacing(2.0);
        EXPECT_TRUE(item->HitTest(start, end, distance)) << c.typeName;
        EXPECT_LT(distance, 1e9) << c.typeName;
        if (!c.switchShape) continue;
        // The spacing is still 2, so the switch is the only difference from the pick that hit.
        c.switchShape(*item, false);
        distance = 1e9;
        EXPECT_FALSE(item->HitTest(start, end, distance)) << "switched off: " << c.typeName;
    }
}

// The shape's position and size drag with steps of the grid, but the Drag's keep theirs.
TEST_F(ForceItemsTest, DragsTheShapeWithItsSteps) {
    SetGridSpacing(10.0);
    for (const ForceItemCase& c : ForceItemCases()) {
        std::unique_ptr<PropertyGroup> item = c.make();
        ItemPlacement& shape = c.shapeOf(*item);
        // At spacing 10 a position step is 0.1 and a size step 0.05 for shapes that follow the
        // grid; otherwise they stay 0.01 and 0.005. The orientation step is never scaled.
        const double scale = c.stepsFollowGrid ? 10.0 : 1.0;
        // The offsets below count from the Position row: +2 is its Y, +5 Heading, +8 the whole
        // Scale and +11 the Z of Scale. A single axis is dragged by locking the other two.
        const int32_t row = c.shapePositionRow;
        const struct {
            int32_t row;
            double* x;
            uint32_t locks;
            double step;
        } cases[] = {
            {row, &shape.Position.X.value, 0, 0.01 * scale},
            {row + 2, &shape.Position.X.value, kLockX | kLockZ, 0.01 * scale},
            {row + 5, &shape.Orientation.X.value, kLockY | kLockZ, 0.0017453292519944445},
            {row + 8, &shape.Size.X.value, 0, 0.005 * scale},
            {row + 11, &shape.Size.X.value, kLockX | kLockY, 0.005 * scale},
        };
        for (const auto& k : cases) {
            DragBinder* binder = item->BeginViewDrag(0, k.row);
            ASSERT_NE(binder, nullptr) << c.typeName << " row " << k.row;
            // Compares addresses: the binder must edit the shape's own vector. It points at X even
            // when X is locked, since the locks choose the axis.
            EXPECT_EQ(binder->X, k.x) << c.typeName << " row " << k.row;
            EXPECT_EQ(binder->locks, k.locks) << c.typeName << " row " << k.row;
            EXPECT_DOUBLE_EQ(binder->step, k.step) << c.typeName << " row " << k.row;
        }
        EXPECT_NE(dynamic_cast<UniformScaleDrag*>(item->BeginViewDrag(0, row + 8)), nullptr) << c.typeName;
        // Offset 12 is the first row after the twelve placement rows, and row 1 is the name;
        // neither can be dragged.
        EXPECT_EQ(item->BeginViewDrag(0, row + 12), nullptr) << c.typeName;
        EXPECT_EQ(item->BeginViewDrag(0, 1), nullptr) << c.typeName;
    }
}

// The records of the group after frames from a fresh seed.
struct GroupState {
    std::vector<Vec3> positions;
    std::vector<Vec3> velocities;
    std::vector<uint32_t> colours;
    // Compares element by element without a tolerance, so the smallest difference in rounding
    // fails the test.
    bool operator==(const GroupState&) const = default;
};

// Reseeds both random sources and returns to time 0 before advancing, so that two runs start alike
// and can differ only through their actions and setup.
GroupState Simulate(Simulation& simulation, const ParticleBuffer& group) {
    SetRandomSeed();
    SetRuntimeRandSeed();
    simulation.SetTime(0.0);
    simulation.AdvanceFrames(24);
    GroupState state;
    for (const ParticleRecord& record : group.Records()) {
        state.positions.push_back(record.position);
        state.velocities.push_back(record.velocity);
        state.colours.push_back(record.finalColor);
    }
    return state;
}

// Particles to act on: a box of them thrown upward and apart.
void SetUpEmitter(FountainAction& fountain) {
    fountain.BirthRate.value = 64.0;
    fountain.MinBirthSpeed.value = 0.5;
    fountain.MaxBirthSpeed.value = 3.0;
    fountain.MaxSpreadAngle.value = 0.5;
    fountain.Source.type = SourceType::BoxVolume;
}

GroupState SimulateWith(Simulation& simulation, ParticleBuffer& group, ParticleAction& action) {
    FountainAction fountain;
    SetUpEmitter(fountain);
    simulation.RegisterAction(fountain);
    fountain.LinkGroup(group);
    // An item's action is already registered and linked when it gets here, and must not be added
    // twice. A bare action is in no list yet, so it is registered and linked now and stays so
    // after the return.
    if (simulation.FindAction(action) == nullptr) {
        simulation.RegisterAction(action);
        action.LinkGroup(group);
    }
    GroupState state = Simulate(simulation, group);
    // The fountain is a local and must leave the list before it is destroyed. RemoveCurrent relies
    // on FindAction having made the found action the current one.
    if (simulation.FindAction(fountain) != nullptr) simulation.Actions().RemoveCurrent();
    return state;
}

// Each item's block, read back through the type factory, simulates bit for bit as the bare
// action given the same values.
TEST_F(ForceItemsTest, ABlockReadBackSimulatesAsTheBareAction) {
    for (const ForceItemCase& c : ForceItemCases()) {
        std::string bytes;
        {
            // The inner scope destroys the original item once its bytes are taken; otherwise its
            // action would also act on the group in the run below.
            PropertyGroup root;
            std::unique_ptr<PropertyGroup> item = c.make();
            c.setUpItem(*item);
            root.AppendChild(item.release());
            bytes = WrittenBytes([&](ProjectFileStream& s) { EXPECT_EQ(root.FirstChildGroup()->WriteProjectTree(s), kStreamOk); });
        }
        // Reading creates the item from its type name through the installed factory, so it has to
        // be in place before ReadGroupBlock.
        const GroupFactory previous = PropertyGroup::InstallTypeFactory(&CreateControllerByTypeName);
        GroupState fromFile;
        {
            PropertyGroup read;
            // The reader expects an enclosing block. The added closing brace is what ends the read
            // with kStreamEndOfBlock.
            ReadBytes("{\r\n" + bytes + "}\r\n", [&](ProjectFileStream& s) { EXPECT_EQ(read.ReadGroupBlock(s), kStreamEndOfBlock); });
            ASSERT_NE(read.FirstChildGroup(), nullptr) << c.typeName;
            // Runs while the read tree is alive, since the action belongs to the item in it.
            fromFile = SimulateWith(world.simulation, world.group, ActionOf(*read.FirstChildGroup()));
        }
        PropertyGroup::InstallTypeFactory(previous);

        Simulation bare;
        // This simulation is set up by hand, and its rate and group size affect the result. At 32
        // frames per second, the 24 frames cover 0.75 seconds.
        bare.SetFramesPerSecond(32.0);
        ParticleBuffer group;
        group.Resize(500);
        bare.AddGroup(group);
        std::unique_ptr<ParticleAction> action = c.makeBareAction();
        const GroupState expected = SimulateWith(bare, group, *action);
        EXPECT_TRUE(fromFile == expected) << c.typeName;
        // Two groups in which nothing happened would also compare equal, so this shows that the
        // run did something.
        EXPECT_NE(expected.positions[0], Vec3{}) << "particles were born and moved: " << c.typeName;
        while (bare.Actions().First() != nullptr) bare.Actions().RemoveCurrent();
        // The group is destroyed before the simulation, as locals go in reverse order, so the
        // simulation has to let go of it first.
        bare.RemoveGroup(group);
    }
}

}  // namespace
