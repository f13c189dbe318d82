/*
 * Drives the property sheets as a user would and checks what reaches the items, the Simulation and
 * the window geometry. The fixture builds a small project, attaches a sheet pane and a recording
 * view to its document, and each test selects an item so that the pane brings up its sheet. Edits
 * go through the row editors, are limited or refused there or by the item, and end as a
 * notification whose flags the recording view keeps. The window geometry, the grid spacing and the
 * current Simulation are shared by the whole process, so the fixture puts them back after each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SheetFieldTest.h"
#include "TestGroups.h"
#include "document/AffectedGroupsRow.h"
#include "document/ChangeFlags.h"
#include "document/ItemChoiceField.h"
#include "document/SheetPane.h"
#include "document/TextField.h"
#include "document/ToggleField.h"
#include "document/TreeDocument.h"
#include "engine/CurrentSimulation.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "host/panels/PanelPng.h"
#include "ui/ChoiceButton.h"
#include "ui/SheetBook.h"
#include "project/Camera.h"
#include "project/CameraSheet.h"
#include "project/Recycler.h"
#include "project/RecyclerSheet.h"
#include "project/SettingsGroups.h"
#include "project/SettingsSheets.h"
#include "project/WindowGeometry.h"
#include "ui/LabelButton.h"
#include "ui/TextEdit.h"
#include "ui/UnitField.h"
#include "view3d/ViewGlobals.h"

namespace {

// The flags of every notification the document sent its views.
class FlagsView : public DocumentView {
public:
    using DocumentView::DocumentView;
    // The hint is ignored; only the flags are kept, in the order they arrive.
    void OnDocumentChanged(const void* /*hint*/, uint32_t flags) override { heard.push_back(flags); }
    std::vector<uint32_t> heard;
};

// A sheet pane 400 x 300 with the five sheets, over a project of the settings groups, one
// camera, two particle groups of the current Simulation and the recycler.
class ItemSheetsTest : public SheetFieldTest {
protected:
    // The base class goes first, since the panel used below comes from it. The document gets its
    // root before the views are attached, and the recording view is attached last.
    void SetUp() override {
        SheetFieldTest::SetUp();
        MainWindowGeometry() = WindowGeometry{};
        // Set before BuildProject makes the settings and the recycler, because the tests look for
        // the effect of their edits in this Simulation.
        SetCurrentSimulation(&simulation);
        sheet->SetHidden(true);
        pane = new SheetPane(panel.get());
        pane->Build();
        // The edges are left, right, top, bottom and belong to the pane, so 0 to 399 is 400 wide.
        pane->SetRect({0, 399, 0, 299});
        projectSheet = AddSheet(new ProjectOptionsSheet(pane->Book()));
        viewSheet = AddSheet(new ViewOptionsSheet(pane->Book()));
        simulationSheet = AddSheet(new SimulationSheet(pane->Book()));
        cameraSheet = AddSheet(new CameraSheet(pane->Book()));
        recyclerSheet = AddSheet(new RecyclerSheet(pane->Book()));
        document = std::make_unique<TreeDocument>();
        document->SetRoot(BuildProject());
        document->AttachView(pane);
        flags = new FlagsView(panel.get());
        document->AttachView(flags);
    }
    void TearDown() override {
        document.reset();
        for (TestParticleGroup* group : groups) simulation.RemoveGroup(*group);
        // The Simulation is a member of the fixture and is about to be destroyed, so the global
        // pointer must not keep it.
        SetCurrentSimulation(nullptr);
        MainWindowGeometry() = WindowGeometry{};
        // The view sheet test leaves the smallest spacing behind, which would otherwise change
        // picking and drag steps in later tests.
        SetGridSpacing(1.0);
        SheetFieldTest::TearDown();
    }

    // Returns the sheet with its own type, so that the tests can reach its rows without a cast.
    template <class S>
    S* AddSheet(S* built) {
        pane->AddSheet(built);
        return built;
    }
    // The members keep plain pointers into the tree. They stay valid when the root moves into the
    // document, because moving the unique_ptr does not move the items.
    std::unique_ptr<PropertyGroup> BuildProject() {
        auto root = std::make_unique<ProjectGroup>();
        project = root.get();
        project->SetName("New Project");
        root->AppendChild(view = new ViewOptionsGroup);
        root->AppendChild(settings = new SimulationSettings);
        auto* cameras = new CameraGroup;
        root->AppendChild(cameras);
        cameras->AppendChild(camera = new Camera);
        auto* folder = new TestGroupFolder;
        root->AppendChild(folder);
        for (const char* name : {"PGROUP", "Sparks"}) {
            groups.push_back(new TestParticleGroup(name));
            folder->AppendChild(groups.back());
            simulation.AddGroup(*groups.back());
        }
        root->AppendChild(recycler = new Recycler);
        return root;
    }
    // Clearing first leaves the item as the only one selected, which decides the sheet the pane
    // shows.
    void Show(PropertyGroup* item) {
        document->ClearSelection();
        document->Select(item);
        Paint();
    }
    // For text that must be accepted. A failed ASSERT leaves only this helper, not the test that
    // called it, so later checks still run. Tests that expect a refusal call Commit on the units
    // themselves.
    void Commit(UnitField& units, const char* text) {
        ASSERT_TRUE(units.Commit(text)) << text;
        Settle();
    }
    void Commit(NumberField& field, const char* text) { Commit(field.Units(), text); }
    // The flags of the last notification.
    uint32_t LastFlags() const { return flags->heard.empty() ? 0 : flags->heard.back(); }
    std::vector<std::string> Labels(const PropertySheet& shown) const {
        std::vector<std::string> labels;
        for (const PropertyRow* row : shown.AllRows()) labels.push_back(row->Label());
        return labels;
    }
    // With ZD_PANE_SCREENSHOTS set, a PNG of the panel in that folder.
    void Screenshot(const char* name) { WritePanelScreenshot(*panel, name); }

    // Declared before the document, so it is destroyed after it.
    Simulation simulation;
    SheetPane* pane = nullptr;  // a child of the panel
    FlagsView* flags = nullptr;
    ProjectOptionsSheet* projectSheet = nullptr;
    ViewOptionsSheet* viewSheet = nullptr;
    SimulationSheet* simulationSheet = nullptr;
    CameraSheet* cameraSheet = nullptr;
    RecyclerSheet* recyclerSheet = nullptr;
    std::unique_ptr<TreeDocument> document;
    ProjectGroup* project = nullptr;  // the document's
    ViewOptionsGroup* view = nullptr;
    SimulationSettings* settings = nullptr;
    Camera* camera = nullptr;
    Recycler* recycler = nullptr;
    // In the order they are made: PGROUP is 0 and Sparks is 1, as the recycler test relies on.
    std::vector<TestParticleGroup*> groups;
};

TEST_F(ItemSheetsTest, TheProjectSheetEditsTheWindowGeometryWithinItsRange) {
    Show(project);
    ASSERT_EQ(pane->CurrentSheet(), projectSheet);
    EXPECT_EQ(Labels(*projectSheet), (std::vector<std::string>{"Name", "Dialog Width", "Dialog Height",
                                                               "3D View Width(%)", "Item View Size(%)", "View Tile"}));
    // The share is stored as a fraction and shown as a percentage, so 0.6 reads as 60 %.
    EXPECT_EQ(std::string(projectSheet->viewRatio->OptionEditor()->Units().GetText().Text()), "60 %");
    Screenshot("project-sheet");

    Commit(*projectSheet->width->OptionEditor(), "1023");
    EXPECT_EQ(MainWindowGeometry().rectangle.right, 1023);
    // 150 % would be 1.5 and is cut to 1.0.
    Commit(*projectSheet->viewRatio->OptionEditor(), "150 %");
    EXPECT_EQ(MainWindowGeometry().viewRatio, 1.0) << "a share of at most the whole window";
    // Not a number compares false with both ends of a range, so limiting alone need not catch it;
    // the text is refused and the share keeps its 0.4.
    EXPECT_FALSE(projectSheet->itemViewRatio->OptionEditor()->Units().Commit("nan"));
    EXPECT_EQ(MainWindowGeometry().itemViewRatio, 0.4);
    // Choices count from 0, so 1 is the second entry, and the same number is stored as the tile.
    Choose(projectSheet->tile->Choice()->Button(), 1);
    EXPECT_EQ(MainWindowGeometry().tile, 1);
    EXPECT_EQ(projectSheet->tile->Choice()->Button().Label(), "Vertical");
}

TEST_F(ItemSheetsTest, TheViewSheetKeepsTheGridSpacingPositiveAndRebuildsTheView) {
    Show(view);
    ASSERT_EQ(pane->CurrentSheet(), viewSheet);
    EXPECT_EQ(Labels(*viewSheet),
              (std::vector<std::string>{"Grid Spacing", "Grid Spaces", "Background Color", "Normal Color",
                                        "Static Color", "Dynamic Color", "Shape Color", "Use Transparency",
                                        "Update Each Time Step", "Active Item Transparency", "Point/Line Size"}));
    Screenshot("view-options-sheet");

    Commit(*viewSheet->gridSpacing->OptionEditor(), "2");
    EXPECT_EQ(GridSpacing(), 2.0) << "published by the update";
    EXPECT_TRUE(LastFlags() & ChangeFlag::Tree) << "the view rebuilds what it draws";
    // Zero is accepted as text but raised to the smallest spacing, both in the item and in the
    // published value that picking and drags use.
    Commit(*viewSheet->gridSpacing->OptionEditor(), "0");
    EXPECT_EQ(view->grid.spacing, ViewOptionsGroup::kMinGridSpacing);
    EXPECT_EQ(GridSpacing(), ViewOptionsGroup::kMinGridSpacing);
    // 300 is cut to 255, the most that one byte of transparency can hold.
    Commit(*viewSheet->alternateAlpha->OptionEditor(), "300");
    EXPECT_EQ(view->options.AlternateAlpha, 255u);
    Commit(*viewSheet->gridSpaces->OptionEditor(), "100000");
    EXPECT_EQ(view->grid.count, ViewOptionsGroup::kMaxGridSpaces);
    Click(viewSheet->transparency->Toggle()->Button());
    EXPECT_EQ(view->options.UseTransparency, 0);
}

TEST_F(ItemSheetsTest, TheSimulationSheetEditsTheSimulationAndKeepsTheRangeInOrder) {
    Show(settings);
    ASSERT_EQ(pane->CurrentSheet(), simulationSheet);
    EXPECT_EQ(Labels(*simulationSheet),
              (std::vector<std::string>{"Frames/Second", "Start Time", "Stop Time", "Oversampling"}));
    Screenshot("simulation-sheet");

    Commit(*simulationSheet->framesPerSecond->OptionEditor(), "25");
    EXPECT_EQ(simulation.FramesPerSecond(), 25.0);
    EXPECT_TRUE(LastFlags() & ChangeFlag::SimulationSettings);
    // Limited by the Simulation's own maximum: the check reads the value back from there and not
    // from the row.
    Commit(*simulationSheet->oversampling->OptionEditor(), "5000");
    EXPECT_EQ(simulation.Oversampling(), kMaxOversampling);
    EXPECT_FALSE(simulationSheet->start->OptionEditor()->Units().Commit("inf"));

    // A start beyond the stop takes the stop along, so the range never runs backwards. The stop
    // row was not edited itself and still has to show the new value.
    Commit(*simulationSheet->start->OptionEditor(), "9");
    EXPECT_EQ(settings->Start(), 9.0);
    EXPECT_EQ(settings->Stop(), 9.0);
    EXPECT_EQ(simulationSheet->stop->OptionEditor()->Units().Value(), 9.0) << "the stop row shows where it went";
}

TEST_F(ItemSheetsTest, TheCameraSheetSelectsPositionAndHoldsOneReferenceToTheChosenParent) {
    Show(camera);
    ASSERT_EQ(pane->CurrentSheet(), cameraSheet);
    // The camera asks for its Position row to be the open one, and dragging in the view on that
    // row uses the camera's own position binder.
    EXPECT_EQ(camera->OpenRows(), (std::vector<int32_t>{CameraRow::Position}));
    EXPECT_EQ(camera->BeginViewDrag(0, camera->OpenRows()[0]), &camera->positionDrag);
    cameraSheet->Expand(cameraSheet->position);
    Paint();
    Screenshot("camera-sheet");
    cameraSheet->Collapse(cameraSheet->position);

    // Entry 0 stands for no parent. Each choice must take one reference to the new parent and give
    // back the one before, or the registry would keep objects nobody uses.
    ChoiceButton& parents = cameraSheet->parent->ItemChoice()->Button();
    Choose(parents, 2);
    ASSERT_NE(camera->frame.parent, nullptr);
    EXPECT_EQ(camera->frame.parent->name, "Beta");
    // Compared with the whole flag, so that every bit of it has to be set.
    EXPECT_EQ(LastFlags() & ChangeFlag::View3D, ChangeFlag::View3D) << "a new parent moves the camera";
    Choose(parents, 3);
    EXPECT_EQ(camera->frame.parent->name, "Gamma");
    EXPECT_EQ(registry.FindByName("Beta"), nullptr) << "the parent before went back to the registry";
    // The camera's is the only reference, so choosing no parent next leaves the registry empty.
    EXPECT_EQ(registry.FindByName("Gamma")->RefCount(), 1);
    Choose(parents, 0);
    EXPECT_EQ(camera->frame.parent, nullptr);
    EXPECT_EQ(registry.Count(), 0);

    // Entry 2 of the list is the top view.
    Choose(cameraSheet->projection->Choice()->Button(), 2);
    EXPECT_EQ(camera->frame.viewCamera.direction, ViewDirection::Top);
    EXPECT_TRUE(LastFlags() & ChangeFlag::View3D) << "the new projection is drawn";
    Commit(*cameraSheet->zoom->ParameterEditor()->Units(), "5");
    EXPECT_EQ(camera->frame.viewCamera.zoom, 5.0);
}

TEST_F(ItemSheetsTest, TheRecyclerSheetSwitchesAGroupsReuseOff) {
    Show(recycler);
    ASSERT_EQ(pane->CurrentSheet(), recyclerSheet);
    // Opened so that the groups' rows can be seen and clicked; the labels then list them under the
    // row for the affected groups.
    recyclerSheet->Expand(recyclerSheet->affected);
    Paint();
    Screenshot("recycler-sheet");
    EXPECT_EQ(Labels(*recyclerSheet), (std::vector<std::string>{"Affected Particle Groups", "PGROUP", "Sparks"}));

    PropertyRow* first = recyclerSheet->affected->FirstChildRow();
    ASSERT_NE(first, nullptr);
    // The cast is unchecked and relies on each group's row being a ParameterRow. Its button sets
    // the link's number to 0 instead of removing the link, so FindLink still finds it, and the
    // second group keeps its 1.
    Click(*static_cast<ParameterRow*>(first)->ParameterEditor()->OnOffButton());
    EXPECT_EQ(simulation.ReleaseStep().FindLink(*groups[0])->value, 0.0);
    EXPECT_EQ(simulation.ReleaseStep().FindLink(*groups[1])->value, 1.0);
}

}  // namespace
