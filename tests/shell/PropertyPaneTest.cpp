/*
 * Checks which property sheet the pane shows for what is selected, either in the project tree or
 * on the scene page. The fixture attaches the pane to the document, builds a scene and delivers
 * the posted messages before a test begins. A tree selection leads to the sheet registered under
 * the item's type name, a scene selection to one of the two companion option sheets, and a
 * selection with no sheet to the blank one.
 */
#include "shell/PropertyPane.h"

#include <gtest/gtest.h>

#include "PaneFixture.h"
#include "document/ChangeFlags.h"
#include "document/PropertySheet.h"
#include "project/ControllerGroup.h"
#include "scene/pages/DisplacementOptionsSheet.h"
#include "scene/pages/MotionOptionsSheet.h"
#include "scene/pages/PlaybackOptions.h"
#include "shell/ItemSheetTable.h"
#include "ui/SheetBook.h"

namespace {

class PropertyPaneTest : public ProjectPaneTest {
protected:
    void SetUp() override {
        ProjectPaneTest::SetUp();
        pane = new PropertyPane(owner.get());
        pane->Build();
        pane->SetRect({0, 319, 0, 239});
        document->AttachView(pane);
        BuildScene();
        Settle();
    }
    // The scene page's selection changed to these entries.
    void SelectEntries(std::initializer_list<SceneEntry*> entries) {
        // Only adds flags, so entries selected earlier stay selected until a test clears them; an
        // empty list merely announces flags the test has changed by hand.
        for (SceneEntry* entry : entries) entry->flags |= kEntrySelected;
        document->NotifyViews(nullptr, ChangeFlag::ScenePage);
        Settle();
    }
    template <class Options>
    static auto* RecordOf(PropertySheet& sheet) {
        // Gives null both when the sheet edits nothing and when it edits another type, since
        // casting a null item yields null too. A mismatch then fails the comparison instead of
        // crashing.
        auto* options = dynamic_cast<Options*>(sheet.EditedItem());
        return options ? options->Record() : nullptr;
    }

    PropertyPane* pane = nullptr;
};

TEST_F(PropertyPaneTest, EveryItemTypeOfTheTableHasItsSheetUnderItsTag) {
    for (const ItemSheetEntry& entry : ItemSheetTable()) {
        auto* sheet = dynamic_cast<PropertySheet*>(pane->Book()->FindSheet(entry.typeName));
        // The assertion ends the test at the first missing sheet, because the lines below
        // dereference it.
        ASSERT_NE(sheet, nullptr) << entry.typeName;
        EXPECT_EQ(sheet->OwnerPane(), pane) << entry.typeName;
        EXPECT_EQ(sheet->ColumnCount(), 2) << entry.typeName;
        EXPECT_EQ(sheet->CellBackgroundColour(), pane->BlankSheet()->CellBackgroundColour()) << entry.typeName;
    }
    EXPECT_EQ(pane->Book()->FindSheet("DMOptions"), pane->DisplacementOptions());
    EXPECT_EQ(pane->Book()->FindSheet("IMOptions"), pane->MotionOptions());
}

TEST_F(PropertyPaneTest, EveryControllerTheFolderMakesHasASheet) {
    ControllerGroup folder;
    for (int32_t kind = 0; kind < ControllerGroup::kControllerKinds; ++kind) folder.CreateController(kind, *document);
    // Drops whatever creating the controllers posted, so that none of it is delivered after this
    // local folder is gone.
    ClearPostedMessages();
    int32_t made = 0;
    for (PropertyGroup* item = folder.FirstChildGroup(); item != nullptr; item = item->NextSiblingGroup(), ++made)
        EXPECT_NE(pane->Book()->FindSheet(item->TypeName()), nullptr) << item->TypeName();
    // Without the count, a kind that created nothing would go unnoticed, as the loop above would
    // just run fewer times.
    EXPECT_EQ(made, ControllerGroup::kControllerKinds);
}

// The folders have no sheet of their own.
TEST_F(PropertyPaneTest, TheSelectedItemShowsItsSheetAndAFolderTheBlankSheet) {
    EXPECT_EQ(pane->CurrentSheet(), pane->BlankSheet());
    const struct {
        const char* typeName;
        bool hasSheet;
    } cases[] = {{"Camera", true},   {"ParticleGroupInstance", true}, {"Simulation", true},
                 {"3DView", true},   {"ParticleGroup", false},        {"CameraGroup", false}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.typeName);
        PropertyGroup* node = Find(item.typeName);
        ASSERT_NE(node, nullptr);
        SelectOnly(node);
        PropertySheet* shown = pane->CurrentSheet();
        EXPECT_EQ(pane->Book()->CurrentSheet(), shown);
        if (item.hasSheet) {
            EXPECT_EQ(shown->name, item.typeName);
            EXPECT_EQ(shown->EditedItem(), node);
        } else {
            EXPECT_EQ(shown, pane->BlankSheet());
        }
    }
    SelectOnly(Find("Camera"));
    Paint();
    Screenshot("property-camera");
}

// The first companion kind in tree order wins; instances without a live record and of the
// other kind are left out.
TEST_F(PropertyPaneTest, TheSceneSelectionShowsTheOptionsOfTheFirstKindFound) {
    // The order of this list decides nothing, as the call only sets flags and notifies once after
    // all four are set.
    SelectEntries({motions[0], displacements[0], motions[1], displacements[1]});
    ASSERT_EQ(pane->CurrentSheet(), pane->MotionOptions());
    EXPECT_EQ(pane->Book()->CurrentSheet(), pane->MotionOptions());
    EXPECT_EQ(RecordOf<IMOptions>(*pane->MotionOptions()), &motionRecords[0]);
    EXPECT_EQ(pane->DisplacementOptions()->EditedItem(), nullptr);
    Paint();
    Screenshot("property-motion-options");

    motions[0]->flags &= ~kEntrySelected;
    // motions[1] is still selected but has no live record, so the search passes over it and
    // displacements[0] is the first match.
    SelectEntries({});
    ASSERT_EQ(pane->CurrentSheet(), pane->DisplacementOptions()) << "the file-only instance comes after";
    EXPECT_EQ(RecordOf<DMOptions>(*pane->DisplacementOptions()), &displacementRecords[0]);
    EXPECT_EQ(pane->MotionOptions()->EditedItem(), nullptr);
}

TEST_F(PropertyPaneTest, ASceneSelectionWithoutALiveCompanionInstanceShowsTheBlankSheet) {
    SelectOnly(Find("Camera"));
    SelectEntries({objects[0], motions[1]});
    // The Camera was selected just before, so a blank sheet here shows that the scene selection
    // replaced its sheet.
    EXPECT_EQ(pane->CurrentSheet(), pane->BlankSheet());
    EXPECT_EQ(pane->Book()->CurrentSheet(), pane->BlankSheet());
    EXPECT_EQ(pane->MotionOptions()->EditedItem(), nullptr);

    objects[0]->flags &= ~kEntrySelected;
    motions[1]->flags &= ~kEntrySelected;
    SelectOnly(Find("Camera"));
    EXPECT_EQ(pane->CurrentSheet()->name, "Camera") << "back on the tree, the item's sheet";
}

}  // namespace
