/*
 * Follows the fountain and gravity items through their life in a Simulation. An item is a tree
 * node and a particle action in one object, so making it registers the action with the current
 * Simulation and destroying it takes the action out again. The tests compare the list of
 * registered actions before and after each step, drive the folder's menu, and finally run a tree
 * that was written and read back against bare actions with the same values. That last comparison
 * is exact, so both runs need the same seeds, frame rate, group size and order of actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ControllerFixtures.h"
#include "document/PropertyGroup.h"
#include "document/TreeDocument.h"
#include "engine/FountainAction.h"
#include "engine/GravityAction.h"
#include "foundation/Random.h"
#include "foundation/String.h"
#include "project/ControllerGroup.h"
#include "project/ControllerTypes.h"
#include "project/Fountain.h"
#include "project/Gravity.h"
#include "ui/MessageNode.h"

namespace {

// The type name is what the factory is asked for and also the name a new item starts with; the
// index is the command the folder's menu takes for that kind.
struct Kind {
    const char* typeName;
    int32_t menuIndex;
};
constexpr Kind kKinds[] = {{"Fountain", 5}, {"Gravity", 7}};

// Copies the list into a vector because First and Next move a position kept in the list itself.
// Comparing two such copies checks the order of the actions as well as which ones are there.
std::vector<ParticleAction*> Actions(Simulation& simulation) {
    std::vector<ParticleAction*> actions;
    for (ParticleAction* action = simulation.Actions().First(); action; action = simulation.Actions().Next())
        actions.push_back(action);
    return actions;
}

// Casts sideways from the tree node to the action part of the same object. The result is
// dereferenced at once, so the item must be an action.
ParticleAction& ActionOf(PropertyGroup& item) { return *dynamic_cast<ParticleAction*>(&item); }

class ControllerItemsTest : public ::testing::Test {
protected:
    // A new world for each test, with its Simulation and registry made current before the test
    // body starts.
    ControllerWorld world;
};

// Made by tag, from the folder's menu and as copies, each item adds exactly its action, linked
// to the group; deactivating and deleting take exactly that one out again.
TEST_F(ControllerItemsTest, EachItemAddsAndRemovesExactlyItsAction) {
    // Comparisons use this starting list and do not assume that it is empty.
    const std::vector<ParticleAction*> before = Actions(world.simulation);
    for (const Kind& kind : kKinds) {
        std::unique_ptr<PropertyGroup> made = CreateControllerByTypeName(kind.typeName);
        ASSERT_NE(made, nullptr) << kind.typeName;
        EXPECT_STREQ(made->TypeName(), kind.typeName);
        EXPECT_STREQ(made->Name().Text(), kind.typeName);
        auto& item = dynamic_cast<ControllerItemBase&>(*made);
        ParticleAction& action = ActionOf(item);
        std::vector<ParticleAction*> with = before;
        with.push_back(&action);
        EXPECT_EQ(Actions(world.simulation).size(), with.size()) << kind.typeName;
        EXPECT_NE(world.simulation.FindAction(action), nullptr);
        ASSERT_NE(action.FindLink(world.group), nullptr);
        EXPECT_EQ(action.FindLink(world.group)->value, 1.0);

        item.Deactivate(world.simulation);
        EXPECT_EQ(Actions(world.simulation), before) << kind.typeName;
        // Deactivate takes the action off the list and drops its link to the group as well.
        EXPECT_EQ(action.FindLink(world.group), nullptr);
        item.Activate(world.simulation);
        // The second call is deliberate: activating an active item must not add its action twice.
        item.Activate(world.simulation);
        EXPECT_EQ(Actions(world.simulation).size(), with.size()) << "registered once: " << kind.typeName;

        // A copy of a disabled item starts active, with its own action.
        item.ToggleActive(&world.simulation);
        // The count below is one more than with the original alone, so the disabled original is
        // still registered. ToggleActive clears a flag on the action, whereas Deactivate removes
        // it from the Simulation.
        std::unique_ptr<ProjectItem> copy = item.Clone();
        EXPECT_TRUE(copy->IsActive());
        EXPECT_TRUE(ActionOf(*copy).enabled);
        EXPECT_EQ(Actions(world.simulation).size(), with.size() + 1) << kind.typeName;
        copy.reset();
        made.reset();
        EXPECT_EQ(Actions(world.simulation), before) << kind.typeName;
    }
    EXPECT_EQ(CreateControllerByTypeName("NoSuchController"), nullptr);

    // Deleted through its action part, the whole item goes and takes its action along.
    ParticleAction* action = new Gravity;
    // Works through the virtual destructor of the action base, which runs the destructor of the
    // complete Gravity.
    delete action;
    EXPECT_EQ(Actions(world.simulation), before);
}

TEST_F(ControllerItemsTest, TheFolderMenuMakesEachKindAsItsLastChild) {
    TreeDocument document;
    auto root = std::make_unique<ControllerGroup>();
    // Kept as a plain pointer because the document takes over the root in the next step.
    ControllerGroup* folder = root.get();
    document.SetRoot(std::move(root));
    for (const Kind& kind : kKinds) {
        EXPECT_TRUE(folder->HandleMenu(kind.menuIndex, document));
        // Starts at the first child and walks to the last sibling, where the newly made item must
        // be.
        PropertyGroup* last = folder->FirstChildGroup();
        while (last->NextSiblingGroup() != nullptr) last = last->NextSiblingGroup();
        EXPECT_STREQ(last->TypeName(), kind.typeName);
        const std::vector<MenuCommand>& commands = last->Commands();
        ASSERT_EQ(commands.size(), 3u);
        EXPECT_STREQ(commands[2].text.Text(), "Activate/Deactivate");
        EXPECT_EQ(commands[2].iconPixels, nullptr);
    }
    // The items were there without any delivery, so messages left in the queue are dropped here,
    // while the document still exists, and do not reach a later test.
    ClearPostedMessages();
}

// The records of the group after frames from a fresh seed: what the emitter and the pull did.
struct GroupState {
    std::vector<Vec3> positions;
    std::vector<Vec3> velocities;
    std::vector<float> sizes;
    std::vector<int32_t> links;
    // Compares the vectors element by element without a tolerance, so a difference in the last bit
    // counts.
    bool operator==(const GroupState&) const = default;
};

GroupState Simulate(Simulation& simulation, const ParticleBuffer& group) {
    // Both random generators are reset, so that two calls draw the same numbers. At 32 frames per
    // second the 24 frames cover 0.75 seconds.
    SetRandomSeed();
    SetRuntimeRandSeed();
    simulation.SetTime(0.0);
    simulation.AdvanceFrames(24);
    GroupState state;
    for (const ParticleDetails& details : group.Details()) state.sizes.push_back(details.size);
    for (const ParticleRecord& record : group.Records()) {
        state.positions.push_back(record.position);
        state.velocities.push_back(record.velocity);
        state.links.push_back(record.chainLink);
    }
    return state;
}

// Values that the file's six decimals hold exactly.
void SetUpEmitter(FountainAction& fountain) {
    fountain.BirthRate.value = 64.0;
    fountain.MinBirthSpeed.value = 0.5;
    fountain.MaxBirthSpeed.value = 3.0;
    fountain.MaxSpreadAngle.value = 0.5;
    fountain.MinSizeFactor.value = 0.5;
    fountain.MaxSizeFactor.value = 1.5;
    fountain.BasisDirection.SetValues(0.0, 0.25, 0.0);
    fountain.UseStrands.value = 1.0;
    fountain.Source.type = SourceType::BoxVolume;
    fountain.Source.Position.SetValues(0.0, 1.0, 0.0);
}

void SetUpPull(GravityAction& gravity) {
    gravity.Strength.value = 4.5;
    gravity.Direction.SetValues(0.5, 1.5, 0.0);
}

// A tree of the two items written and read back through the type factory simulates bit for
// bit as the bare actions given the same values.
TEST_F(ControllerItemsTest, AProjectReadBackSimulatesAsTheBareActions) {
    std::string bytes;
    {
        // The scope destroys the original items after writing. Otherwise their actions would still
        // be registered in the world's Simulation and act on the group together with those read
        // back.
        PropertyGroup root;
        auto fountain = std::make_unique<Fountain>();
        SetUpEmitter(*fountain);
        fountain->strandCount = 3;
        // Setting the count alone is not enough; Update for its row applies it, as NumRoots and
        // MakeChains do for the bare action below.
        fountain->Update(0.0, FountainRow::StrandCount);
        auto gravity = std::make_unique<Gravity>();
        SetUpPull(*gravity);
        root.AppendChild(fountain.release());
        root.AppendChild(gravity.release());
        // Called on the first child, not on the root, and has to write the sibling too, since both
        // items are expected back.
        bytes = WrittenBytes([&](ProjectFileStream& s) { EXPECT_EQ(root.FirstChildGroup()->WriteProjectTree(s), kStreamOk); });
    }
    // Reading needs the factory to turn type names into items. It is global, so the previous one
    // is kept and put back afterwards.
    const GroupFactory previous = PropertyGroup::InstallTypeFactory(&CreateControllerByTypeName);
    GroupState fromFile;
    {
        PropertyGroup read;
        // The braces supply the enclosing block that the written children lack. Reaching its end
        // is the success result here.
        ReadBytes("{\r\n" + bytes + "}\r\n", [&](ProjectFileStream& s) { EXPECT_EQ(read.ReadGroupBlock(s), kStreamEndOfBlock); });
        ASSERT_NE(read.FirstChildGroup(), nullptr);
        EXPECT_STREQ(read.FirstChildGroup()->TypeName(), "Fountain");
        // Runs inside the scope because the items take their actions out of the Simulation when
        // the tree is destroyed.
        fromFile = Simulate(world.simulation, world.group);
    }
    PropertyGroup::InstallTypeFactory(previous);

    // Repeats the frame rate and the group size of ControllerWorld, without which the two results
    // could not be equal.
    Simulation bare;
    bare.SetFramesPerSecond(32.0);
    ParticleBuffer group;
    group.Resize(500);
    bare.AddGroup(group);
    FountainAction fountain;
    SetUpEmitter(fountain);
    fountain.NumRoots = 3;
    fountain.MakeChains();
    GravityAction gravity;
    SetUpPull(gravity);
    // The casts give the list a single element type. The fountain comes first, as in the tree.
    for (ParticleAction* action : {static_cast<ParticleAction*>(&fountain), static_cast<ParticleAction*>(&gravity)}) {
        bare.RegisterAction(*action);
        action->LinkGroup(group);
    }
    const GroupState expected = Simulate(bare, group);
    // Guards the comparison below: two runs without chained particles could be equal without
    // testing the strands.
    EXPECT_GT(std::count_if(expected.links.begin(), expected.links.end(), [](int32_t link) { return link >= 0; }), 0)
        << "particles were chained";
    EXPECT_TRUE(fromFile == expected);
    EXPECT_NE(fromFile.positions[0], Vec3{}) << "particles were born and moved";
    while (bare.Actions().First() != nullptr) bare.Actions().RemoveCurrent();
    // The Simulation refers to the local actions and group, which are destroyed before it because
    // they are declared after it. So the actions are removed one by one and then the group.
    bare.RemoveGroup(group);
}

}  // namespace
