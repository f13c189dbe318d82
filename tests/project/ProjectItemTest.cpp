#include "project/ProjectItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/TreeDocument.h"
#include "engine/CurrentSimulation.h"
#include "engine/GravityAction.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "platform/PanelInput.h"
#include "project/ControllerGroup.h"
#include "project/ControllerItem.h"
#include "project/MenuIcons.h"
#include "ui/MessageNode.h"

namespace {

class PlainItem : public ProjectItem {
public:
    explicit PlainItem(const char* name) { SetName(name); }
    const char* TypeName() const override { return "PlainItem"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<PlainItem>(*this); }
};

class TestGravity : public ControllerItem<GravityAction> {
public:
    TestGravity() { SetName("Gravity"); }
    const char* TypeName() const override { return "Gravity"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<TestGravity>(*this); }
};

std::vector<std::string> CommandTexts(const PropertyGroup& group) {
    std::vector<std::string> texts;
    for (const MenuCommand& command : group.Commands()) texts.emplace_back(command.text.Text());
    return texts;
}

std::vector<std::string> ChildNames(const PropertyGroup& group) {
    std::vector<std::string> names;
    for (PropertyGroup* child = group.FirstChildGroup(); child != nullptr; child = child->NextSiblingGroup())
        names.emplace_back(child->Name().Text());
    return names;
}

// A document whose tree is a folder holding the items under test; posted item messages reach
// it when the test delivers them.
class ProjectItemTest : public ::testing::Test {
protected:
    ProjectItemTest() {
        auto root = std::make_unique<ControllerGroup>();
        folder = root.get();
        document.SetRoot(std::move(root));
    }
    ~ProjectItemTest() override { ClearPostedMessages(); }

    template <class Item>
    Item* Add(std::unique_ptr<Item> item) {
        Item* added = item.get();
        folder->AppendChild(item.release());
        return added;
    }
    PropertyGroup* OnlySelected() {
        EXPECT_EQ(document.SelectionCount(), 1u);
        return document.NextSelected(SelectionWalk::Restart);
    }

    TreeDocument document;
    ControllerGroup* folder = nullptr;
};

TEST_F(ProjectItemTest, ItemsOfferCloneAndDeleteWithTheirIcons) {
    PlainItem item("Camera");
    EXPECT_EQ(CommandTexts(item), (std::vector<std::string>{"Clone", "Delete"}));
    EXPECT_EQ(item.Commands()[0].iconPixels, PlusMenuIcon());
    EXPECT_EQ(item.Commands()[1].iconPixels, CrossMenuIcon());
    EXPECT_TRUE(item.IsActive());
    EXPECT_FALSE(item.HasOnOff());
}

TEST_F(ProjectItemTest, CloneAppendsANamedCopyAndTheDocumentSelectsIt) {
    PlainItem* original = Add(std::make_unique<PlainItem>("Camera"));
    Add(std::make_unique<PlainItem>("Last"));
    original->SetActive(false);

    EXPECT_TRUE(original->HandleKey('c', document));
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(ChildNames(*folder), (std::vector<std::string>{"Camera", "Last", "Camera (copy)"}));
    PropertyGroup* copy = OnlySelected();
    EXPECT_EQ(copy, folder->FirstChildGroup()->NextSiblingGroup()->NextSiblingGroup());
    EXPECT_TRUE(copy->IsActive()) << "a copy starts active whatever the original's state";
    EXPECT_EQ(CommandTexts(*copy), (std::vector<std::string>{"Clone", "Delete"}));

    EXPECT_TRUE(copy->HandleKey('C', document));
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(ChildNames(*folder).back(), "Camera (copy) (copy)");
}

TEST_F(ProjectItemTest, AnItemWithoutAParentMakesNoCopy) {
    PlainItem loose("Loose");
    EXPECT_EQ(loose.Duplicate(), nullptr);
    EXPECT_TRUE(loose.HandleMenu(ProjectItem::kCloneCommand, document));
    EXPECT_EQ(DispatchPostedMessages(PostedDelivery::All), 0);
}

TEST_F(ProjectItemTest, DeleteReachesTheDocumentAsAMessage) {
    PlainItem* first = Add(std::make_unique<PlainItem>("First"));
    PlainItem* second = Add(std::make_unique<PlainItem>("Second"));
    document.Select(second);
    EXPECT_TRUE(second->HandleKey(kKeyDelete, document));
    EXPECT_EQ(ChildNames(*folder).size(), 2u) << "the item never deletes itself";
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(ChildNames(*folder), (std::vector<std::string>{"First"}));
    EXPECT_EQ(OnlySelected(), first);

    const int32_t otherKeys[] = {'x', 'D', 127, 0};
    for (int32_t key : otherKeys) EXPECT_FALSE(first->HandleKey(key, document)) << key;
    EXPECT_FALSE(first->HandleMenu(3, document));
    EXPECT_FALSE(first->HandleMenu(-1, document));
    EXPECT_EQ(DispatchPostedMessages(PostedDelivery::All), 0);
}

TEST_F(ProjectItemTest, TheControllerFolderListsTheFourteenKindsAndIgnoresOthers) {
    EXPECT_EQ(folder->Name(), "Controllers");
    EXPECT_STREQ(folder->TypeName(), "ControllerGroup");
    EXPECT_EQ(CommandTexts(*folder),
              (std::vector<std::string>{"Assembler", "Collision", "Death Wish", "Drag", "Flocking & Swarming", "Fountain",
                                        "Force Field", "Gravity", "Hair", "Mimic", "Particle Field", "Shader", "Spawner",
                                        "Wind"}));
    for (const MenuCommand& command : folder->Commands()) EXPECT_EQ(command.iconPixels, PlusMenuIcon());

    EXPECT_TRUE(folder->HandleMenu(14, document));
    EXPECT_TRUE(folder->HandleMenu(-1, document));
    EXPECT_FALSE(folder->HandleKey('c', document));
    EXPECT_EQ(folder->FirstChild(), nullptr);
    EXPECT_EQ(DispatchPostedMessages(PostedDelivery::All), 0);
}

// Controllers made while a Simulation is current: registered with it and linked to its groups.
class ControllerItemTest : public ProjectItemTest {
protected:
    ControllerItemTest() {
        simulation.AddGroup(first);
        simulation.AddGroup(second);
        SetCurrentSimulation(&simulation);
    }
    ~ControllerItemTest() override {
        document.Clear();
        SetCurrentSimulation(nullptr);
        simulation.RemoveGroup(second);
        simulation.RemoveGroup(first);
    }

    bool Registered(const ParticleAction& action) { return simulation.FindAction(action) != nullptr; }
    static std::vector<const ParticleBuffer*> LinkedGroups(const ParticleAction& action) {
        std::vector<const ParticleBuffer*> groups;
        for (const auto& link : action.links) groups.push_back(link->group);
        return groups;
    }

    Simulation simulation;
    ParticleBuffer first, second;
};

TEST_F(ControllerItemTest, AControllerRegistersItsActionAndLinksEveryGroup) {
    TestGravity* gravity = Add(std::make_unique<TestGravity>());
    EXPECT_TRUE(Registered(*gravity));
    EXPECT_EQ(gravity->RegisteredWith(), &simulation);
    EXPECT_EQ(LinkedGroups(*gravity), (std::vector<const ParticleBuffer*>{&first, &second}));
    EXPECT_TRUE(gravity->IsActive());
    EXPECT_TRUE(gravity->enabled);
    EXPECT_TRUE(gravity->HasOnOff());
    EXPECT_EQ(CommandTexts(*gravity), (std::vector<std::string>{"Clone", "Delete", "Activate/Deactivate"}));
    EXPECT_EQ(gravity->Commands()[2].iconPixels, nullptr);
}

TEST_F(ControllerItemTest, ToggleActiveSwitchesTheFlagsButKeepsTheActionRegistered) {
    TestGravity* gravity = Add(std::make_unique<TestGravity>());
    EXPECT_TRUE(gravity->HandleMenu(ProjectItem::kActivateCommand, document));
    EXPECT_FALSE(gravity->IsActive());
    EXPECT_FALSE(gravity->enabled);
    EXPECT_TRUE(Registered(*gravity));
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(document.ChangedNode(), gravity);

    gravity->ToggleActive(&simulation);
    EXPECT_TRUE(gravity->IsActive());
    EXPECT_TRUE(gravity->enabled);
}

TEST_F(ControllerItemTest, ACopyHasItsOwnRegisteredActionWithTheWeights) {
    TestGravity* gravity = Add(std::make_unique<TestGravity>());
    gravity->links[1]->value = 0.5;
    gravity->ToggleActive(&simulation);

    ProjectItem* copy = gravity->Duplicate();
    ASSERT_NE(copy, nullptr);
    auto* copied = static_cast<TestGravity*>(copy);
    EXPECT_EQ(copied->Name(), "Gravity (copy)");
    EXPECT_EQ(folder->LastChild(), copy);
    EXPECT_TRUE(Registered(*copied));
    EXPECT_TRUE(copied->IsActive());
    EXPECT_TRUE(copied->enabled);
    EXPECT_EQ(LinkedGroups(*copied), (std::vector<const ParticleBuffer*>{&first, &second}));
    EXPECT_EQ(copied->links[1]->value, 0.5);
    EXPECT_TRUE(Registered(*gravity)) << "the original stays registered";
}

TEST_F(ControllerItemTest, AControllerLeavesTheSimulationWhenDeactivatedOrDeleted) {
    TestGravity* gravity = Add(std::make_unique<TestGravity>());
    gravity->Deactivate(simulation);
    EXPECT_FALSE(Registered(*gravity));
    EXPECT_TRUE(gravity->links.empty());
    EXPECT_FALSE(gravity->IsActive());
    EXPECT_EQ(gravity->RegisteredWith(), nullptr);
    gravity->Activate(simulation);
    gravity->Activate(simulation);
    EXPECT_EQ(LinkedGroups(*gravity).size(), 2u) << "activating twice registers and links once";

    const int32_t actionsBefore = simulation.Actions().Count();
    EXPECT_TRUE(document.DeleteItem(gravity));
    EXPECT_EQ(simulation.Actions().Count(), actionsBefore - 1);
}

TEST_F(ControllerItemTest, WithoutACurrentSimulationNothingIsRegistered) {
    SetCurrentSimulation(nullptr);
    TestGravity gravity;
    EXPECT_EQ(gravity.RegisteredWith(), nullptr);
    EXPECT_TRUE(gravity.links.empty());
    EXPECT_TRUE(gravity.IsActive());
}

}  // namespace
