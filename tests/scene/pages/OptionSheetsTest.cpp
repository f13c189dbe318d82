/*
 * Drives the motion and displacement option sheets over a small scene built in code and checks
 * what reaches the playback records. A test fills the records, marks entries as selected and binds
 * a sheet, then acts as the user would through row editors, a file request or a dialog. The sheets
 * find their records through the selected entries, so one edit can land in several records, and a
 * row whose records disagree reports itself as mixed. The helpers that commit a number or choose a
 * file dispatch the posted messages before they return, so a test can check the records at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/UiTestSupport.h"
#include "document/OptionFields.h"
#include "document/ValueRows.h"
#include "formats/EffectFile.h"
#include "formats/EffectFileRegistry.h"
#include "foundation/Random.h"
#include "platform/SystemId.h"
#include "scene/SceneEntry.h"
#include "scene/pages/ButtonedOptionRow.h"
#include "scene/pages/DisplacementOptionsSheet.h"
#include "scene/pages/MotionOptionsSheet.h"
#include "scene/pages/OptionDialogs.h"
#include "scene/pages/PlaybackOptions.h"
#include "tests/formats/TempFolder.h"
#include "ui/LabelButton.h"
#include "ui/MessageNode.h"
#include "ui/UnitDragField.h"
#include "ui/UnitField.h"

namespace {

// Stores the pointer and builds no state from the file, so a test can compare effectFile directly.
class TestDisplacement final : public DisplacementRecord {
public:
    void SetEffectFile(EffectFile* file) override { effectFile = file; }
};

// A scene of three objects, each with the companion's item-motion and displacement handlers
// holding live records, and one object whose handlers are only in the scene file; the
// motion and displacement sheets in a panel, over that scene.
class OptionSheetsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = std::make_unique<SceneEntry>(SceneEntryType::Scene, "scene");
        for (size_t i = 0; i < items.size(); ++i) {
            items[i] = new LayoutItemEntry(SceneEntryType::Object, ("Ball" + std::to_string(i)).c_str());
            scene->AppendChild(items[i]);
            // A record reaches effect files through this pointer; sharing one registry lets
            // TearDown give back the references of all the records in one place.
            motions[i].effectFiles = &registry;
            displacements[i].effectFiles = &registry;
            items[i]->AppendChild(new CompanionMotionEntry(&motions[i]));
            items[i]->AppendChild(new CompanionDisplacementEntry(&displacements[i]));
        }
        fileOnly = new LayoutItemEntry(SceneEntryType::Object, "FileOnly");
        scene->AppendChild(fileOnly);
        // The null record makes this a handler known from the scene file alone, with nothing live
        // behind it to edit.
        fileOnly->AppendChild(new CompanionMotionEntry(nullptr));
        panel = OpenPanel(420, 480);
        model = std::make_unique<PropertySheet>(panel.get());
        motion = new MotionOptionsSheet(panel.get(), *model);
        displacement = new DisplacementOptionsSheet(panel.get(), *model);
        for (PropertySheet* sheet : {static_cast<PropertySheet*>(motion), static_cast<PropertySheet*>(displacement)}) {
            sheet->SetRect({0, 419, 0, 479});
            sheet->BuildRows();
        }
        motion->SetScene(scene.get());
        displacement->SetScene(scene.get());
    }
    void TearDown() override {
        // The scripted wait may hold references to locals of the test body, which are gone by now,
        // so it is dropped before anything else runs.
        host->SystemCalls().SetScriptedWait(nullptr);
        // Both sheets let go of the bound options while the model and the panel they were built on
        // still exist; the model was built on the panel and goes before it.
        motion->BindItem(nullptr);
        displacement->BindItem(nullptr);
        model.reset();
        panel.reset();
        for (auto& record : motions) {
            // A record that still holds a file accounts for one reference in the registry, so two
            // records sharing a file release the same name twice.
            if (record.effectFile) registry.Release(record.effectFile->FileName().Text());
        }
        for (auto& record : displacements) {
            if (record.effectFile) registry.Release(record.effectFile->FileName().Text());
        }
        ClearPostedMessages();
        UiTest::TearDown();
    }

    // Clears and sets the flag on the three items alone; fileOnly is not in the array, so a test
    // that wants it selected sets its flag by hand. The sheets are not told, so a shown sheet
    // needs Show or RefreshAllRows afterwards.
    void Select(std::initializer_list<size_t> selected) {
        for (LayoutItemEntry* item : items) item->flags &= ~kEntrySelected;
        for (size_t i : selected) items[i]->flags |= kEntrySelected;
    }
    void Show(PropertySheet& sheet) {
        // The same options object is bound on each call, so unbinding first makes the second bind
        // a real change of item.
        sheet.BindItem(nullptr);
        sheet.BindItem(&options);
    }
    // Commits the text in a number row's field, as the user's Enter does.
    template <class T>
    void Commit(PropertySheet& sheet, PropertyRow* row, const char* text) {
        // The cast is unchecked: T has to be the value type that the row's field was built with,
        // such as uint32_t for a frame number.
        auto* field = static_cast<OptionField<T>*>(row->Editor());
        // A failed ASSERT leaves this helper only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(field->Units().Commit(text)) << text;
        DispatchPostedMessages(PostedDelivery::All);
        (void)sheet;
    }
    // Opening a name that does not exist yet creates the file. The local EffectFile is destroyed
    // on return, before a sheet opens the path through the registry.
    std::string EffectFileWithFrames(const char* name, uint32_t frames, uint32_t particles) {
        EffectFile file;
        EXPECT_TRUE(file.Open(folder.Path(name).c_str()));
        file.SetParticleCount(particles);
        for (uint32_t i = 0; i < frames; ++i) EXPECT_EQ(file.AppendFrame(), kEffectOk);
        return folder.Path(name);
    }
    // The user picks the file with the row's "File..." button.
    void ChooseFile(PropertySheet& sheet, const std::string& path) {
        // The answer is queued before the click because the request is made while the click and
        // its posted messages are handled.
        host->FileRequests().QueueAnswer(path);
        // Relies on the file row being the first row of both sheets; the cast does not check it.
        auto* row = static_cast<FileRow*>(sheet.AllRows().front());
        FileField& field = *row->File();
        MessageNode::Send(&field, Notification(&field.Button(), MsgButtonClicked));
        DispatchPostedMessages(PostedDelivery::All);
    }
    // The user clicks the toggle row's button into the state.
    static void Press(ToggleRow& row, bool pressed) {
        ToggleField& field = *row.Toggle();
        // The notification names the button but carries no state, so the button is put into its
        // new state before the message is sent.
        field.Button().SetPressed(pressed);
        MessageNode::Send(&field, Notification(&field.Button(), MsgButtonClicked));
    }
    static bool Mixed(PropertyRow* row) { return row->Editor()->IsMixed(); }
    static std::string Shown(PropertyRow* row) { return row->Editor()->Label(); }

    TempFolder folder;
    EffectFileRegistry registry;
    std::array<ItemMotionRecord, 3> motions;
    std::array<TestDisplacement, 3> displacements;
    // Declared after the records so that it is destroyed before them, as its entries point at
    // them.
    std::unique_ptr<SceneEntry> scene;
    std::array<LayoutItemEntry*, 3> items{};
    LayoutItemEntry* fileOnly = nullptr;
    // Holds no record of its own. It only gives the sheets something to bind; the records they
    // edit come from the selected entries.
    IMOptions options{nullptr};
    // A member rather than a local, so that it outlives the test body once its address has been
    // published in the host's registry.
    SystemId renderNode{kSystemRenderNode};
    std::unique_ptr<Panel> panel;
    std::unique_ptr<PropertySheet> model;
    MotionOptionsSheet* motion = nullptr;             // children of the panel
    DisplacementOptionsSheet* displacement = nullptr;
};

TEST_F(OptionSheetsTest, RowsAgreeingShowTheirValueAndEditsReachEveryRecord) {
    motions[0].effectStartFrame = 0;
    motions[1].effectStartFrame = 5;
    // Start frames 0 and 5 disagree, so row 3 is mixed; the look-ahead is 4 in both records, so
    // row 11 shows 4.
    motions[0].lookAhead = motions[1].lookAhead = 4;
    Select({0, 1});
    Show(*motion);
    PropertyRow* start = motion->Row(3);
    EXPECT_TRUE(Mixed(start));
    EXPECT_FALSE(Mixed(motion->Row(11)));
    EXPECT_EQ(static_cast<UnsignedField*>(motion->Row(11)->Editor())->Units().Value(), 4.0);

    Commit<uint32_t>(*motion, start, "3");
    EXPECT_EQ(motions[0].effectStartFrame, 3u);
    EXPECT_EQ(motions[1].effectStartFrame, 3u);
    EXPECT_EQ(motions[2].effectStartFrame, 0u) << "not selected";
    EXPECT_FALSE(Mixed(start));
}

TEST_F(OptionSheetsTest, MotionRowsKeepTheirOwnIdentifiersInDisplayOrder) {
    const std::vector<std::string> labels = {"Effect File (.zdm)", "Effect File Stats", "Effect Start Frame",
                                             "Effect End Frame", "Effect Repeat Count", "Particle Index",
                                             "Scene First Frame", "Scene Last Frame"};
    // Particle Index has identifier 8 but stands sixth, ahead of 6 and 7, so an identifier cannot
    // be worked out from a row's position.
    const std::vector<int32_t> ids = {1, 2, 3, 4, 5, 8, 6, 7};
    std::vector<PropertyRow*> rows = motion->AllRows();
    // An ASSERT, because the code below indexes rows up to 16.
    ASSERT_GE(rows.size(), 17u);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(rows[i]->Label(), labels[i]);
        EXPECT_EQ(rows[i]->RowId(), ids[i]) << labels[i];
    }
    EXPECT_EQ(rows[16]->RowId(), 17);
    EXPECT_EQ(displacement->AllRows().size(), 15u);
}

TEST_F(OptionSheetsTest, FlagsAreWrittenIntoTheirBitAlone) {
    // The top bit is set in the first record alone and must survive both presses. Writing one
    // combined value to both records would either lose it here or add it to the second record.
    displacements[0].flags = 0x80000000u | kDisplaceUseStrands;
    displacements[1].flags = kDisplaceUseStrands | kDisplaceAlignToPath;
    Select({0, 1});
    Show(*displacement);
    auto* alignToPath = static_cast<ToggleRow*>(displacement->Row(9));
    EXPECT_TRUE(Mixed(alignToPath));
    EXPECT_FALSE(Mixed(displacement->Row(13))) << "both use strands";

    // The user presses the button on.
    Press(*alignToPath, true);
    EXPECT_EQ(displacements[0].flags, 0x80000000u | kDisplaceUseStrands | kDisplaceAlignToPath);
    EXPECT_EQ(displacements[1].flags, kDisplaceUseStrands | kDisplaceAlignToPath);
    EXPECT_FALSE(Mixed(alignToPath));
    // Switching off clears the same single bit again, which leaves the first record exactly as it
    // started.
    Press(*alignToPath, false);
    EXPECT_EQ(displacements[0].flags, 0x80000000u | kDisplaceUseStrands);
    EXPECT_EQ(displacements[2].flags, 0u) << "not selected";
}

TEST_F(OptionSheetsTest, ANewEffectFileStartsEveryRecordAtItsFrames) {
    const std::string hundred = EffectFileWithFrames("hundred.zdm", 100, 12);
    const std::string empty = EffectFileWithFrames("empty.zdm", 0, 12);
    // Leftover values that differ from the expected ones, so the checks show that choosing a file
    // overwrites them.
    motions[0].effectEndFrame = 7;
    motions[1].sceneLastFrame = 9;
    Select({0, 1});
    Show(*motion);
    EXPECT_EQ(Shown(motion->Row(2)), "0 frames; 0 particles");
    EXPECT_EQ(motion->Row(1)->Label(), "Effect File (.zdm)");

    ChooseFile(*motion, hundred);
    for (size_t i : {0, 1}) {
        ASSERT_NE(motions[i].effectFile, nullptr);
        EXPECT_EQ(motions[i].effectStartFrame, 0u);
        // The last frame is the frame count less one, so 100 frames end at 99.
        EXPECT_EQ(motions[i].effectEndFrame, 99u);
        EXPECT_EQ(motions[i].sceneFirstFrame, 0u);
        EXPECT_EQ(motions[i].sceneLastFrame, 99u);
    }
    EXPECT_EQ(motions[2].effectFile, nullptr);
    EXPECT_EQ(Shown(motion->Row(2)), "100 frames; 12 particles");
    EXPECT_FALSE(Mixed(motion->Row(1)));

    // Chosen after the longer file, so the 99s have to be replaced. With no frames, count less one
    // would fall below zero, and the end is held at 0 instead.
    ChooseFile(*motion, empty);
    EXPECT_EQ(motions[0].effectEndFrame, 0u) << "an empty file ends at frame 0";
    EXPECT_EQ(motions[1].sceneLastFrame, 0u);
}

TEST_F(OptionSheetsTest, AFileThatDoesNotOpenLeavesTheRecordsAsTheyWereAndSaysSo) {
    const std::string hundred = EffectFileWithFrames("hundred.zdm", 100, 12);
    Select({0, 1});
    Show(*displacement);
    ChooseFile(*displacement, hundred);
    // Differs from the 99 that the good file gave, so a failed choice that still reset the frames
    // would be noticed.
    displacements[1].sceneLastFrame = 50;
    host->Registry().Publish(SystemId::kName, &renderNode);

    ChooseFile(*displacement, folder.Path("missing.zdm"));
    EXPECT_EQ(displacements[0].effectFile->FileName(), hundred.c_str());
    EXPECT_EQ(displacements[0].sceneLastFrame, 99u);
    EXPECT_EQ(displacements[1].sceneLastFrame, 50u) << "its frames stay";
    ASSERT_FALSE(host->Messages().Messages().empty());
    EXPECT_NE(std::string(host->Messages().Messages().back().line1).find("could not be opened"), std::string::npos);
    EXPECT_EQ(Shown(displacement->Row(2)), "100 frames; 12 particles");
}

TEST_F(OptionSheetsTest, EntriesWithoutALiveRecordArePassedOver) {
    Select({});
    // Select reaches only the three items, so this entry is marked directly and is the whole
    // selection.
    fileOnly->flags |= kEntrySelected;
    Show(*motion);
    EXPECT_TRUE(motion->AffectedRecords().empty());
    for (PropertyRow* row : motion->AllRows()) {
        // With no record to read, the statistics row shows question marks, while the other rows
        // count as mixed instead of showing a made-up value.
        if (row->RowId() == 2) {
            EXPECT_EQ(Shown(row), "? frames; ? particles");
        } else {
            EXPECT_TRUE(Mixed(row)) << row->Label();
        }
    }

    items[2]->flags |= kEntrySelected;
    // fileOnly is still selected, yet it adds nothing to the list and does not make the rows below
    // mixed.
    EXPECT_EQ(motion->AffectedRecords(), (std::vector<ItemMotionRecord*>{&motions[2]}));
    // AffectedRecords follows the flags at the moment of the call, but the rows keep what they
    // last showed until they are refreshed.
    motion->RefreshAllRows();
    EXPECT_EQ(Shown(motion->Row(2)), "0 frames; 0 particles");
    EXPECT_FALSE(Mixed(motion->Row(3)));
}

TEST_F(OptionSheetsTest, EnumerateAndRandomizeNeedSeveralRecords) {
    Select({1});
    Show(*motion);
    auto* index = static_cast<ButtonedOptionField<uint32_t>*>(motion->Row(MotionOptionsSheet::kParticleIndexRow)->Editor());
    EXPECT_EQ(index->Button().Label(), "Enumerate");
    // Numbering or spreading values over a single record has no use, so one selected item leaves
    // the button disabled and three enable it.
    EXPECT_FALSE(index->Button().IsEnabled());
    Select({0, 1, 2});
    motion->RefreshAllRows();
    EXPECT_TRUE(index->Button().IsEnabled());
    auto* size = static_cast<ButtonedOptionField<double>*>(motion->Row(MotionOptionsSheet::kSizeFactorRow)->Editor());
    EXPECT_EQ(size->Button().Label(), "Randomize");
    EXPECT_TRUE(size->Button().IsEnabled());
}

TEST_F(OptionSheetsTest, EnumerateNumbersTheSelectedItemsInTreeOrder) {
    Select({0, 1, 2});
    Show(*motion);
    std::vector<std::string> titles;
    host->SystemCalls().SetScriptedWait([&] {
        NativePanel* active = panels->ActivePanel();
        // The wait can run with no panel active and again after the keys are queued. The recorded
        // title doubles as the mark that the dialog has been answered, so the keys are typed once.
        if (active == nullptr || !titles.empty()) return;
        titles.push_back(active->Title());
        for (int32_t key : std::array<int32_t, 3>{'1', '0', kKeyEnter}) {
            PanelEvent event{PanelEventKind::Key};
            event.key = key;
            Queue(event);
        }
    });
    // Returns only when the dialog has closed, so the script that answers it has to be in place
    // beforehand. The typed 10 goes to the first item, and the next two get 11 and 12.
    motion->OpenStartIndexDialog();
    EXPECT_EQ(titles, (std::vector<std::string>{"Set Starting Particle Index"}));
    EXPECT_EQ(motions[0].particleIndex, 10u);
    EXPECT_EQ(motions[1].particleIndex, 11u);
    EXPECT_EQ(motions[2].particleIndex, 12u);
    EXPECT_TRUE(Mixed(motion->Row(MotionOptionsSheet::kParticleIndexRow))) << "the indexes now differ";
}

TEST_F(OptionSheetsTest, RandomValuesTakeOneDrawPerRecordAcrossTheWholeRange) {
    Select({0, 1, 2});
    // Each call puts the generator back to the same start, so the draws made here are the ones
    // RandomizeRecords gets after the second call.
    SetRandomSeed();
    std::vector<double> expected;
    // The whole range: r / 2147483647, not r / 2^32, which would stop at the middle.
    for (int i = 0; i < 3; ++i) expected.push_back(-2.0 + 4.0 * RandomNext() / 2147483647.0);
    SetRandomSeed();
    RandomizeRecords(motion->AffectedRecords(), -2.0, 2.0,
                     [](ItemMotionRecord& record, double value) { record.spinHeading = value; });
    for (size_t i = 0; i < 3; ++i) {
        // Compared exactly, which needs the same draws in the same record order and the same
        // arithmetic. A draw of 0 gives -2.0 and one of 2147483647 gives 2.0.
        EXPECT_EQ(motions[i].spinHeading, expected[i]);
        EXPECT_GE(motions[i].spinHeading, -2.0);
        EXPECT_LE(motions[i].spinHeading, 2.0);
    }
    // Leaves the generator at its starting point, so later tests do not depend on the draws made
    // here.
    SetRandomSeed();
}

}  // namespace
