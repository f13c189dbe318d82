/*
 * Drives the envelope and colour pages of a sheet pane through OK, Cancel, selection changes and
 * item deletion, and checks what reaches the edited item. The fixture puts the pane over a
 * document of two items; a test opens a page by a click on the item's sheet, or straight from a
 * colour field, edits through the page's controls, then compares the item with a snapshot or with
 * its list of reported updates. Closing after OK is posted, so a test that looks before Settle
 * sees the page still open and one that looks after it sees the item's sheet again.
 */
#include "document/EnvelopeEditorSheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SheetFieldTest.h"
#include "SheetTestItem.h"
#include "document/ColorEditorSheet.h"
#include "document/ColorField.h"
#include "document/ParameterField.h"
#include "document/SheetPane.h"
#include "document/TreeDocument.h"
#include "engine/Parameter.h"
#include "ui/LabelButton.h"
#include "ui/SheetBook.h"
#include "ui/UnitDragField.h"
#include "ui/UnitField.h"

namespace {

// Holds copies, not pointers, so a snapshot stays readable after the envelope has freed its keys.
// The comparison is exact, doubles included.
struct KeyState {
    double time;
    std::vector<double> values;
    int32_t spline;
    double tension;
    bool operator==(const KeyState&) const = default;
};

// Everything Cancel must bring back: the keys, the end behaviour and the range.
struct EnvelopeState {
    std::vector<KeyState> keys;
    EnvelopeEndBehavior endBehavior;
    double minimum;
    double maximum;
    bool operator==(const EnvelopeState&) const = default;
};

EnvelopeState StateOf(const Envelope& envelope) {
    EnvelopeState state{{}, envelope.endBehavior, envelope.minimum, envelope.maximum};
    for (const auto& key : envelope.Keys()) state.keys.push_back({key->time, key->values, key->spline, key->tension});
    return state;
}

// The envelope takes the key over. The vector replaces the one the key was made with, so it must
// hold one value per channel. The insert's result is not looked at: pass a time no other key has.
void AddKey(Envelope& envelope, double time, std::vector<double> values) {
    auto key = std::make_unique<EnvelopeKey>(envelope.Channels());
    key->time = time;
    key->values = std::move(values);
    envelope.InsertKey(std::move(key));
}

// A sheet pane 400 x 300 over a document of two test items, the first selected; its speed is
// an envelope of three keys.
class EditorPagesTest : public SheetFieldTest {
protected:
    void SetUp() override {
        SheetFieldTest::SetUp();
        // The base fixture's own sheet shares the panel; hidden, it leaves the place to the pane.
        // The colour envelope test shows it again to put a field on it.
        sheet->SetHidden(true);
        pane = new SheetPane(panel.get());
        pane->Build();
        // Left, right, top, bottom, with the last pixel included: 0 to 399 is 400 wide.
        pane->SetRect({0, 399, 0, 299});
        itemSheet = new SheetTestSheet(pane->Book());
        pane->AddSheet(itemSheet);
        auto root = std::make_unique<PropertyGroup>();
        first = new SheetTestItem;
        second = new SheetTestItem;
        // The kind comes first: the envelope fetched below is the one this parameter then works
        // with, and the keys go straight into it.
        first->speed.SetKind(ParameterKind::Envelope);
        speed = first->speed.EnvelopeSource();
        AddKey(*speed, 0.0, {1.0});
        AddKey(*speed, 1.0, {4.0});
        AddKey(*speed, 2.0, {2.0});
        speed->endBehavior = EnvelopeEndBehavior::Repeat;
        root->AppendChild(first);
        root->AppendChild(second);
        document = std::make_unique<TreeDocument>();
        // The tree goes to the document, and the items with it: first, second and speed are valid
        // only as long as their item is in the tree.
        document->SetRoot(std::move(root));
        // Attached before the selection, so that the pane is already a view when the first item
        // becomes the selected one.
        document->AttachView(pane);
        document->Select(first);
        Paint();
    }
    void TearDown() override {
        // The document goes while the pane attached to it still exists.
        document.reset();
        SheetFieldTest::TearDown();
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void OpenEnvelopePage() {
        LabelButton* edit = itemSheet->speed->ParameterEditor()->EnvelopeButton();
        ASSERT_NE(edit, nullptr);
        Click(*edit);
        Paint();
        ASSERT_EQ(Shown(), "Envelope Editor Sheet");
    }
    void OpenColourPage() {
        Click(itemSheet->colour->Colour()->Button());
        Paint();
        ASSERT_EQ(Shown(), "Single Color Editor Sheet");
    }
    std::string Shown() const { return pane->Book()->CurrentSheet()->name.Text(); }
    // The pane keeps the page when it closes, so this may be read after OK or Cancel to see that
    // the envelope was let go.
    EnvelopeEditor& Editor() { return pane->EnvelopePage()->Editor(); }

    SheetPane* pane = nullptr;  // a child of the panel
    SheetTestSheet* itemSheet = nullptr;
    std::unique_ptr<TreeDocument> document;
    SheetTestItem* first = nullptr;  // the document's
    SheetTestItem* second = nullptr;
    Envelope* speed = nullptr;  // the first item's
};

TEST_F(EditorPagesTest, TheEnvelopePageEditsTheEnvelopeAndOkReportsItsRowBeforeClosing) {
    OpenEnvelopePage();
    EXPECT_EQ(Editor().GetEnvelope(), speed);
    EXPECT_EQ(Editor().EndChoice().Label(), "Repeat");
    EXPECT_EQ(Editor().ValueField().Units(), itemSheet->speed->ParameterEditor()->Units()->Units());
    Editor().Clear();
    // Drops what the edits reported, so that the single update expected below is the one from OK.
    first->updates.clear();

    // Called directly, since a click would also run the posted close and hide the state in
    // between.
    pane->EnvelopePage()->OnOK();
    ASSERT_EQ(first->updates.size(), 1u) << "reported at once";
    EXPECT_EQ(first->updates.back().second, SheetTestRow::Speed);
    EXPECT_EQ(Shown(), "Envelope Editor Sheet") << "the close is posted";
    Settle();
    EXPECT_EQ(pane->Book()->CurrentSheet(), itemSheet);
    EXPECT_EQ(speed->Keys().size(), 1u) << "the edits stay";
    EXPECT_EQ(Editor().GetEnvelope(), nullptr);
}

TEST_F(EditorPagesTest, CancelRestoresTheEnvelopeExactlyAndASecondCancelFindsNoBackup) {
    const EnvelopeState before = StateOf(*speed);
    OpenEnvelopePage();
    Editor().Clear();
    Editor().EndChoice().Select(3);
    Editor().OnEndChoice();
    // The range and a key are changed behind the editor's back: Cancel has to write back a whole
    // copy, not just undo the editor's own steps.
    speed->minimum = -50.0;
    AddKey(*speed, 3.0, {9.0});
    EnvelopeEditorSheet& page = *pane->EnvelopePage();
    Click(page.CancelButton());
    EXPECT_EQ(StateOf(*speed), before);
    EXPECT_EQ(pane->Book()->CurrentSheet(), itemSheet);
    EXPECT_FALSE(page.HasBackup());

    // With the envelope emptied by hand, a backup still held would show at once: its three keys
    // would return.
    speed->ClearKeys();
    page.OnCancel();
    Settle();
    EXPECT_TRUE(speed->Keys().empty()) << "nothing is put back twice";
}

TEST_F(EditorPagesTest, TheColourPageShowsAndWritesTheFourBytesAndCancelPutsThemBack) {
    // From the top byte down: alpha 0x80, blue 0x20, green 0x40, red 0x60. Four different bytes
    // show any two that are swapped.
    first->colour = 0x80204060u;
    OpenColourPage();
    ColorPicker& picker = *pane->SingleColorPage()->Picker();
    EXPECT_EQ(picker.Red(), 0x60);
    EXPECT_EQ(picker.Green(), 0x40);
    EXPECT_EQ(picker.Blue(), 0x20);
    EXPECT_EQ(picker.Alpha(), 0x80);
    ASSERT_TRUE(picker.AlphaFieldControl()->GetUnitField()->Commit(String("255")));
    Settle();
    // The item changes while the page is open, before any OK: only the top byte went from 0x80 to
    // 0xFF.
    EXPECT_EQ(first->colour, 0xFF204060u);

    Click(pane->SingleColorPage()->CancelButton());
    EXPECT_EQ(first->colour, 0x80204060u);
    EXPECT_EQ(pane->Book()->CurrentSheet(), itemSheet);

    // The same picker serves the second opening, so the reference taken above still holds.
    OpenColourPage();
    ASSERT_TRUE(picker.AlphaFieldControl()->GetUnitField()->Commit(String("0")));
    first->updates.clear();
    Click(pane->SingleColorPage()->OkButton());
    EXPECT_EQ(first->colour, 0x00204060u);
    ASSERT_FALSE(first->updates.empty());
    EXPECT_EQ(first->updates.back().second, SheetTestRow::Colour);
}

// The page reports the colour envelope's own address, by which an item sheet finds its
// colour row.
TEST_F(EditorPagesTest, TheColourEnvelopePageRangesBothReportsTheColourEnvelopeAndRestores) {
    // Channels, then minimum and maximum. Both ranges differ from 0 to 255, so the change made on
    // opening can be seen.
    Envelope colour(3, 10.0, 20.0, 1.0);
    Envelope transparency(1, -5.0, 1000.0, 1.0);
    AddKey(colour, 0.5, {255, 0, 0});
    AddKey(transparency, 1.5, {128});
    const EnvelopeState colourBefore = StateOf(colour);
    sheet->SetHidden(false);
    ColorField* field = Place(new ColorField(sheet));
    field->BindEnvelopes(&colour, &transparency);
    pane->OpenColorEditor(field);
    EXPECT_EQ(Shown(), "Color Envelope Editor Sheet");
    ColorEditorSheet& page = *pane->ColorEnvelopePage();
    ASSERT_NE(page.EnvelopeEditor(), nullptr);
    EXPECT_EQ(page.Picker(), nullptr);
    for (const Envelope* envelope : {&colour, &transparency}) {
        EXPECT_EQ(envelope->minimum, 0.0);
        EXPECT_EQ(envelope->maximum, 255.0);
    }
    page.EnvelopeEditor()->Clear();
    page.OnCancel();
    // The expected state is the first snapshot with the new range: the red key is back, the old
    // range of 10 to 20 is not.
    EnvelopeState ranged = colourBefore;
    ranged.minimum = 0.0;
    ranged.maximum = 255.0;
    EXPECT_EQ(StateOf(colour), ranged) << "the range stays 0 to 255 after Cancel";
    EXPECT_EQ(transparency.Keys().size(), 1u);
    page.OnCancel();  // no backup left
    EXPECT_EQ(StateOf(colour), ranged);

    pane->OpenColorEditor(field);
    page.OnOK();
    // One report only, although the page was opened with two envelopes; the transparency's address
    // is not sent.
    EXPECT_EQ(sheet->Changed(), std::vector<const void*>{&colour});
}

// A page whose item is no longer the one selected, or no longer in the tree, or whose pane
// left the document, lets go of it: a later Cancel writes nothing (the address sanitizer
// sees any write into the freed item).
TEST_F(EditorPagesTest, APageClosesAndUnbindsWhenItsItemGoesOrTheSelectionMoves) {
    OpenEnvelopePage();
    // No Settle follows: the page has to unbind and close within the selection change itself.
    document->Select(second);
    EXPECT_EQ(pane->EnvelopePage()->BoundParameter(), nullptr);
    EXPECT_EQ(Editor().GetEnvelope(), nullptr);
    EXPECT_NE(Shown(), "Envelope Editor Sheet");

    document->Select(first);
    Paint();
    OpenEnvelopePage();
    // Handled, the message returns 1. The first item is freed here, so from now on neither first
    // nor speed may be used.
    ASSERT_EQ(MessageNode::Send(document.get(), {MsgItemDelete, PointerArg(first)}), 1);
    EXPECT_EQ(pane->EnvelopePage()->BoundParameter(), nullptr);
    pane->EnvelopePage()->OnCancel();
    Settle();

    document->Select(second);
    Paint();
    second->colour = 0x11223344u;
    OpenColourPage();
    // This frees the second item as well, while the colour page is open on its colour.
    document->Clear();  // a new project: the views are detached
    EXPECT_EQ(pane->SingleColorPage()->BoundColour(), nullptr);
    pane->SingleColorPage()->OnCancel();
    Settle();
}

// The rectangles are given as left, right, top, bottom.
struct LayoutCase {
    Size size;
    Rect ok;
    Rect cancel;
};

TEST_F(EditorPagesTest, TheButtonsNeverCrossOnANarrowPage) {
    // At 400 x 300 the right button spans 281 to 398 and the rows 282 to 298, ending 2 short of
    // the size. At width 90 both shrink to 17 pixels, 1 to 17 and 72 to 88. At height 10 the top
    // stops at 0 and the 17 rows stay. With no width at all each button keeps a left edge no
    // greater than its right.
    const LayoutCase cases[] = {
        {{400, 300}, {1, 118, 282, 298}, {281, 398, 282, 298}},
        {{90, 60}, {1, 17, 42, 58}, {72, 88, 42, 58}},
        {{30, 10}, {1, 17, 0, 16}, {12, 28, 0, 16}},
        {{0, 0}, {1, 1, 0, 16}, {0, 0, 0, 16}},
    };
    EnvelopeEditorSheet& page = *pane->EnvelopePage();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.width << " x " << c.size.height);
        page.Layout(c.size);
        EXPECT_EQ(page.OkButton().GetRect(), c.ok);
        EXPECT_EQ(page.CancelButton().GetRect(), c.cancel);
        const Rect editor = page.Editor().GetRect();
        // Between buttons and edges there may be no room left; the editor's rectangle must still
        // not turn inside out.
        EXPECT_LE(editor.left, editor.right);
        EXPECT_LE(editor.top, editor.bottom);
    }
}

}  // namespace
