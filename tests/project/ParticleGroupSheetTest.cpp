/*
 * Drives the property sheet of a particle group as a user would and checks both the group and what
 * the rows show. A test changes a value by a click or by setting the group's field and calling
 * SendValueChanged; Settle then delivers the posted messages, after which the group has applied
 * the change and the rows can be read. The sheet shows the group selected in the document, so a
 * group made later takes over the rows.
 */
#include "project/ParticleGroupSheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "document/FileField.h"
#include "document/ToggleField.h"
#include "document/SheetPane.h"
#include "document/TreeDocument.h"
#include "document/ValueRows.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "formats/EffectFileRegistry.h"
#include "host/panels/PanelPng.h"
#include "platform/PlayLists.h"
#include "project/ParticleGroup.h"
#include "project/ParticleGroupInstance.h"
#include "tests/engine/ObjectFiles.h"
#include "tests/formats/IffBytes.h"
#include "tests/formats/TempFolder.h"
#include "ui/LabelButton.h"
#include "ui/SheetBook.h"
#include "ui/MessageNode.h"
#include "ui/TextEdit.h"
#include "ui/ToolkitServices.h"

namespace {

// The group sheet in a sheet pane 400 x 300 on the stand-in's headless panel, over a
// document of the "Particle Groups" folder with one group made from its menu, selected.
// Setting ZD_PANE_SCREENSHOTS to a folder writes a PNG of the panel at each Screenshot.
class ParticleGroupSheetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        host->Directories().SetContentDirectory(folder.Root());
        lists.effectFiles = &registry;
        host->Registry().Publish(PlayLists::kName, &lists);
        ToolkitServices::Refresh();
        // The published registry and the current Simulation have to be in place before NewGroup,
        // because a group made in the tree opens its effect file and joins the Simulation at once.
        SetCurrentSimulation(&simulation);
        panel = OpenPanel(400, 300);
        pane = new SheetPane(panel.get());
        pane->Build();
        // The edges are inclusive: 0 to 399 and 0 to 299 cover the 400 x 300 panel.
        pane->SetRect({0, 399, 0, 299});
        sheet = new ParticleGroupSheet(pane->Book());
        pane->AddSheet(sheet);
        document = std::make_unique<TreeDocument>();
        document->SetRoot(std::make_unique<ParticleGroup>());
        document->AttachView(pane);
        group = NewGroup();
        Paint();
    }
    void TearDown() override {
        // The document goes first, while the pane attached to it as a view and the current
        // Simulation are still there for its groups to leave. pane, sheet and group are not to be
        // used after this.
        document.reset();
        panel.reset();
        SetCurrentSimulation(nullptr);
        UiTest::TearDown();
    }
    ParticleGroupInstance* NewGroup() {
        EXPECT_TRUE(document->ItemMenu(0, document->Root()));
        // The new group is selected by a posted message, so the queue is emptied before the group
        // is handed out.
        Settle();
        return static_cast<ParticleGroupInstance*>(document->Root()->LastChild());
    }
    void Settle() { DispatchPostedMessages(PostedDelivery::All); }
    void Paint() {
        panel->RequestRedraw();
        Settle();
    }
    void Click(Control& control) {
        // Presses and releases at the centre of the control, converted to the panel's coordinates
        // because the panel takes the mouse input.
        const Rect rect = control.LocalToPanel(control.LocalBounds());
        Press(*panel, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        Release(*panel, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        Settle();
    }
    // The result of FindRow is used unchecked, so id has to be one of the sheet's rows.
    PropertyRow& Row(int32_t id) { return *sheet->RootRow()->FindRow(id); }
    FileField& BaseField() { return *static_cast<FileRow&>(Row(ParticleGroupRow::EffectFileBase)).File(); }
    std::string Shown(int32_t id) { return Row(id).Editor()->Label(); }
    void Screenshot(const std::string& shot) {
        Paint();
        WritePanelScreenshot(*panel, shot);
    }

    TempFolder folder;
    EffectFileRegistry registry;
    PlayLists lists{};
    Simulation simulation;
    std::unique_ptr<Panel> panel;
    SheetPane* pane = nullptr;  // a child of the panel
    ParticleGroupSheet* sheet = nullptr;
    std::unique_ptr<TreeDocument> document;
    ParticleGroupInstance* group = nullptr;  // the document's
};

TEST_F(ParticleGroupSheetTest, RowsInDisplayOrderWithTheirIdentifiers) {
    std::vector<std::pair<std::string, int32_t>> rows;
    for (PropertyRow* row = sheet->RootRow()->FirstChildRow(); row != nullptr; row = row->NextSiblingRow())
        rows.emplace_back(row->Label(), row->RowId());
    // The identifiers do not follow the display order: 12 stands between 8 and 9. Changes are
    // reported by identifier, so moving a row must not renumber it.
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"Name", 1},         {"Effect File Base", 2}, {"Effect File Stats", 3},  {"Number of Particles", 4},
        {"Particle Type", 5}, {"Particle Shape", 6},  {"Show Tails", 7},         {"Show Strands", 8},
        {"Show Particle Index", 12}, {"Orientation", 9}, {"Lock-out Changes", 10}, {"Simulate", 11},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Shown(ParticleGroupRow::Stats), "0 frames; 1000 particles");
    EXPECT_EQ(BaseField().Pattern(), "*.zdm");
    Screenshot("particle-group-sheet");
}

// A base chosen with the ".zdm" ending loses it, and one that leads to another group's
// file gets a "_".
TEST_F(ParticleGroupSheetTest, ABaseNameChosenLosesItsEndingAndStaysUnique) {
    ParticleGroupInstance* other = group;
    other->name = "Sparks";
    // Applying the name makes this group hold Sparks.zdm in the content folder, the file the
    // second group will run into.
    other->ApplySettings();
    group = NewGroup();
    ASSERT_NE(group, other);
    ASSERT_EQ(document->NextSelected(SelectionWalk::Restart), group);
    Paint();
    // The answer has to be queued before the click that asks for it. Its ending is dropped
    // whatever its case, which leaves Sparks; that clashes with the other group, so the name
    // becomes Sparks_ and the file Sparks_.zdm.
    host->FileRequests().QueueAnswer(folder.Path("Sparks.ZdM"));
    Click(BaseField().Button());
    EXPECT_EQ(group->name, folder.Path("Sparks_").c_str());
    ASSERT_NE(group->AttachedFile(), nullptr);
    EXPECT_EQ(group->AttachedFile()->FileName(), folder.Path("Sparks_.zdm").c_str());
    EXPECT_NE(BaseField().Edit().GetText().Text(), std::string()) << "the field shows the name kept";
    EXPECT_EQ(std::string(BaseField().Edit().GetText().Text()).find(".ZdM"), std::string::npos);
}

TEST_F(ParticleGroupSheetTest, ALockedFileShowsItsCountWhateverIsTyped) {
    // The last byte of the head is the lock flag. The file holds no frames, so it is the lock
    // alone that keeps the count at 500.
    const std::string head = IffChunk("HEAD", Be32(500) + std::string{'\0', '\1'});
    WriteWholeFile(folder.Path("Locked.zdm"), IffGroup("FORM", "ZDM2", head));
    group->name = "Locked";
    ValueField& count = *Row(ParticleGroupRow::Count).Editor();
    // The second argument names the value that changed. Here it is the base name, sent through the
    // Count row's editor, and it makes the group open Locked.zdm.
    SendValueChanged(count, &group->name);
    Settle();
    EXPECT_EQ(group->Count(), 500u);
    // Stands for a typed 2000; applying it puts the file's 500 back into the field.
    group->requestedCount = 2000;
    SendValueChanged(count, &group->requestedCount);
    Settle();
    EXPECT_EQ(group->requestedCount, 500u);
    EXPECT_EQ(Shown(ParticleGroupRow::Stats), "0 frames; 500 particles");
    EXPECT_EQ(group->lockOut, 1);
    EXPECT_EQ(static_cast<ToggleField&>(*Row(ParticleGroupRow::LockOut).Editor()).Button().Label(), "On");
    Screenshot("particle-group-sheet-locked");
}

// The geometry is loaded before the group's update sees the new sources, and let go when
// the sources go.
TEST_F(ParticleGroupSheetTest, NewSourcesLoadTheirGeometryIntoTheDrawer) {
    ObjectFolder objects;
    group->effectObjectType = 2;
    group->sourceFiles = {objects.WriteCube("cube.lwo").c_str()};
    ValueField& type = *Row(ParticleGroupRow::Type).Editor();
    // One source file gives one shape, and its polygons and normals must be there once the message
    // has been handled.
    SendValueChanged(type, &group->sourceFiles);
    Settle();
    ASSERT_EQ(group->drawer.shapes.size(), 1u);
    EXPECT_NE(group->drawer.shapes[0].polygons, nullptr);
    EXPECT_NE(group->drawer.shapes[0].faceNormals, nullptr);
    group->sourceFiles.clear();
    SendValueChanged(type, &group->sourceFiles);
    Settle();
    EXPECT_TRUE(group->drawer.shapes.empty());
    EXPECT_EQ(document->Status().Text(), "Reading particle geometry...done");
}

}  // namespace
