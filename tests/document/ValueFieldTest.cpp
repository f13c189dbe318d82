/*
 * Checks the sheet's value fields: that binding shows a value, that a user's edit is written back
 * through the bound pointer, and that the sheet hears of a change once. Fields are placed on a
 * recording sheet whose Changed() collects the addresses of changed values, so its size is a
 * running total within a test. Binding null must leave a field empty and disabled, and input to it
 * must write nothing. Clicks, choices and key presses go through the real controls, and file
 * requests are answered from a queue filled beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SheetFieldTest.h"
#include "document/ChoiceField.h"
#include "document/ColorField.h"
#include "document/FileField.h"
#include "document/ItemChoiceField.h"
#include "document/SceneNameList.h"
#include "document/TextField.h"
#include "document/ToggleField.h"
#include "engine/Envelope.h"
#include "ui/ChoiceButton.h"
#include "ui/LabelButton.h"
#include "ui/TextEdit.h"
#include "ui/ToolkitServices.h"

namespace {

using ValueFieldTest = SheetFieldTest;

TEST_F(ValueFieldTest, ToggleShowsItsFlagAndWritesClicks) {
    auto* toggle = Place(new ToggleField(sheet));
    uint8_t on = 1;
    toggle->BindByte(&on);
    EXPECT_EQ(toggle->Button().Label(), "On");
    EXPECT_TRUE(toggle->Button().IsPressed()) << "a bind shows a flag that is already 1";

    // Binding a two-byte flag replaces the one-byte binding; the click must then write to this
    // flag and report its address.
    int16_t flag = 0;
    toggle->BindShort(&flag);
    EXPECT_EQ(toggle->Button().Label(), "Off");
    Click(toggle->Button());
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(toggle->Button().Label(), "On");
    EXPECT_EQ(sheet->Changed(), (std::vector<const void*>{&flag}));

    toggle->BindByte(nullptr);  // read through null before the fix
    EXPECT_EQ(toggle->Button().Label(), "On/Off");
    EXPECT_FALSE(toggle->Button().IsPressed());
    EXPECT_FALSE(toggle->IsEnabled());
    toggle->BindByte(&on);
    // A mixed toggle has the same label as an unbound one, but it keeps its binding, so unmixing
    // can show the value again.
    toggle->SetMixed(true);
    EXPECT_EQ(toggle->Button().Label(), "On/Off");
    toggle->SetMixed(false);
    EXPECT_EQ(toggle->Button().Label(), "On") << "unmixing shows the value again";
}

// Entries "Low" 5, "High" 7.
class ChoiceFieldTest : public SheetFieldTest {
protected:
    void SetUp() override {
        SheetFieldTest::SetUp();
        choice = Place(new ChoiceField(sheet));
        // The entries' values differ from their indexes 0 and 1, so a mix-up of value and index
        // shows. AddItem returns the index that SetItemData needs.
        choice->Button().SetItemData(choice->Button().AddItem("Low"), 5);
        choice->Button().SetItemData(choice->Button().AddItem("High"), 7);
    }
    ChoiceField* choice = nullptr;
};

TEST_F(ChoiceFieldTest, BindShowsTheEntryOfTheValueAndNoneWhenNoEntryHasIt) {
    struct Case {
        int32_t value;
        int32_t selection;
        const char* label;
    };
    // A value with no entry follows one that has an entry, so a selection left over from the bind
    // before is noticed. Value 0 must not be taken for index 0.
    for (const Case& c : {Case{7, 1, "High"}, Case{0, -1, ""}, Case{5, 0, "Low"}, Case{99, -1, ""}}) {
        int32_t value = c.value;
        choice->Bind(&value);
        EXPECT_EQ(choice->Button().Selection(), c.selection) << c.value;
        EXPECT_EQ(choice->Button().Label(), c.label) << c.value << ": the previous choice must not stay";
    }
    choice->Bind(nullptr);
    EXPECT_EQ(choice->Button().Selection(), -1);
    EXPECT_FALSE(choice->IsEnabled());
}

TEST_F(ChoiceFieldTest, ChoosingWritesTheEntrysValueOnlyWhenItChanges) {
    int32_t value = 5;
    choice->Bind(&value);
    Choose(choice->Button(), 0);
    EXPECT_TRUE(sheet->Changed().empty()) << "the entry already shown";
    Choose(choice->Button(), 1);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(sheet->Changed(), (std::vector<const void*>{&value}));
    choice->Bind(nullptr);
    // The control has made its own choice by the time the field reacts, so an unbound field has to
    // set the selection back to -1.
    Choose(choice->Button(), 0);
    EXPECT_EQ(value, 7) << "unbound writes nothing";
    EXPECT_EQ(choice->Button().Selection(), -1);
}

// The field is bound to the address of the item pointer, so a choice swaps the item itself: the
// new one is acquired and the old one released. The two lost items share identifier 0, so
// releasing by identifier could hit the wrong one; only Lost Two may disappear while Lost One
// keeps its single reference.
TEST_F(ValueFieldTest, ItemChoiceReleasesTheItemItHoldsNotAnotherOfTheSameIdentifier) {
    auto* field = Place(new ItemChoiceField(sheet));
    field->SetRegistry(&registry);
    field->FillList(&LayoutItemNames());
    ASSERT_EQ(field->Button().ItemCount(), 4);
    EXPECT_EQ(field->Button().ItemText(0).Text(), std::string("(none)"));

    // Items that the host does not know share identifier 0.
    LayoutItem* othersItem = registry.AcquireByName("Lost One");
    LayoutItem* held = registry.AcquireByName("Lost Two");
    ASSERT_EQ(othersItem->id, 0);
    ASSERT_EQ(held->id, 0);
    field->Bind(&held);
    EXPECT_EQ(field->Button().Selection(), 0) << "an item not in the list shows as (none)";

    Choose(field->Button(), 2);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->name.Text(), std::string("Beta"));
    EXPECT_EQ(held->RefCount(), 1);
    EXPECT_EQ(registry.FindByName("Lost One"), othersItem);
    EXPECT_EQ(othersItem->RefCount(), 1) << "the other holder keeps its item";
    EXPECT_EQ(registry.FindByName("Lost Two"), nullptr);
    EXPECT_EQ(sheet->Changed(), (std::vector<const void*>{&held}));

    // Choosing (none) stores null and drops the last reference to Beta, which takes it out of the
    // registry.
    Choose(field->Button(), 0);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(registry.FindByName("Beta"), nullptr);
    Choose(field->Button(), 0);
    EXPECT_EQ(sheet->Changed().size(), 2u) << "the entry already shown";
    // The test acquired this item itself, so it also gives the reference back.
    registry.Release(othersItem);
}

// A file field with its content folder on disk.
class FileFieldTest : public SheetFieldTest {
protected:
    void SetUp() override {
        SheetFieldTest::SetUp();
        content = std::filesystem::temp_directory_path() / "zd-file-field";
        // The folder has to exist on disk: against a missing one, a relative name is not made
        // absolute.
        std::filesystem::create_directories(content);
        host->Directories().SetContentDirectory(content.string());
        field = Place(new FileField(sheet));
        field->SetPattern("*.lwo");
        field->Bind(&name);
    }
    std::filesystem::path content;
    String name{"old.lwo"};
    FileField* field = nullptr;
};

TEST_F(FileFieldTest, ChosenFilesAreMadeAbsoluteAgainstTheContentFolder) {
    struct Case {
        std::optional<std::string> answer;
        std::string stored;
        size_t changes;
    };
    const std::string folder = content.string();
    // The changes column is a running total: 1 after the first file, still 1 after the cancelled
    // request, 2 after the absolute path, which is stored as it was chosen.
    const std::vector<Case> cases = {
        {"Objects/ball.lwo", folder + "/Objects/ball.lwo", 1},
        {std::nullopt, folder + "/Objects/ball.lwo", 1},  // cancelled: nothing changes
        {"/elsewhere/cube.lwo", "/elsewhere/cube.lwo", 2},
    };
    for (const Case& c : cases) {
        host->FileRequests().QueueAnswer(c.answer);
        Click(field->Button());
        EXPECT_EQ(name.Text(), c.stored);
        EXPECT_EQ(field->Edit().GetText().Text(), c.stored);
        EXPECT_EQ(sheet->Changed().size(), c.changes);
    }
    ASSERT_EQ(host->FileRequests().Requests().size(), 3u);
    EXPECT_EQ(host->FileRequests().Requests()[0].title, "Select");
    EXPECT_EQ(host->FileRequests().Requests()[0].pattern, "*.lwo");
}

TEST_F(FileFieldTest, APathThatCannotBeMadeAbsoluteIsKeptAsChosen) {
    // The folder was never created, so the path cannot be resolved. The choice is still written
    // and reported, not dropped.
    host->Directories().SetContentDirectory((content / "missing").string());
    host->FileRequests().QueueAnswer("Objects/ball.lwo");
    Click(field->Button());
    EXPECT_EQ(name.Text(), std::string("Objects/ball.lwo"));
    EXPECT_EQ(sheet->Changed(), (std::vector<const void*>{&name}));
}

TEST_F(FileFieldTest, TheRequestForgetsThePressThatOpenedIt) {
    host->FileRequests().QueueAnswer("a.lwo");
    Press(*panel, 5, 5);  // held while the requester runs
    int32_t buttons = 0;
    ToolkitServices::Panels()->get(panel->PanelId(), PanelTag::ButtonState, &buttons);
    ASSERT_NE(buttons, 0);
    // The click notification is sent straight to the field instead of clicking, so a button state
    // of 0 afterwards is the result of the field's handling and not of a mouse release.
    MessageNode::Send(field, Notification(&field->Button(), MsgButtonClicked));
    ToolkitServices::Panels()->get(panel->PanelId(), PanelTag::ButtonState, &buttons);
    EXPECT_EQ(buttons, 0);
}

// Typed text reaches the item only when the edit loses the focus, and only once.
template <class F>
void ExpectCommitOnFocusLoss(F& field, TextEdit& edit, const String& bound,
                             const RecordingSheet& sheet) {
    // Every change of focus and the typing are followed by a dispatch, so that messages they post
    // are delivered before the next check. The second round of focus without typing must leave the
    // count at 1.
    edit.SetFocus();
    DispatchPostedMessages(PostedDelivery::All);
    for (const char c : std::string("new")) MessageNode::Send(&edit, {MsgKeyDown, c});
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_TRUE(sheet.Changed().empty()) << "still typing";
    Control::KillFocus();
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(sheet.Changed(), (std::vector<const void*>{&bound}));
    EXPECT_EQ(field.Label(), bound.Text());
    edit.SetFocus();
    DispatchPostedMessages(PostedDelivery::All);
    Control::KillFocus();
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(sheet.Changed().size(), 1u) << "a focus loss without typing writes nothing";
}

TEST_F(FileFieldTest, TypedNameIsWrittenOnceOnFocusLoss) {
    ExpectCommitOnFocusLoss(*field, field->Edit(), name, *sheet);
    // Only the first three characters are compared, so the test does not settle whether the old
    // name is replaced or pushed behind the typed text.
    EXPECT_EQ(std::string(name.Text()).substr(0, 3), "new");
}

TEST_F(ValueFieldTest, TypedTextIsWrittenOnceOnFocusLoss) {
    auto* field = Place(new TextField(sheet));
    String text("was");
    field->Bind(&text);
    EXPECT_EQ(field->Edit().GetText().Text(), std::string("was"));
    ExpectCommitOnFocusLoss(*field, field->Edit(), text, *sheet);
    field->Bind(nullptr);
    EXPECT_EQ(field->Edit().GetText().Text(), std::string(""));
    EXPECT_FALSE(field->IsEnabled());
}

// The top byte acts as transparency: 0xFF leaves only the greys, 0x00 only the colour. Black at
// 0x80 leaves half of each grey: 62 becomes 31 (0x1F) and 188 becomes 94 (0x5E).
TEST_F(ValueFieldTest, SwatchMixesTheColourIntoTwoGreysByItsTransparency) {
    struct Case {
        uint32_t colour;
        std::vector<uint32_t> shades;  // the swatch's top-left and top-right quarters
    };
    const std::vector<Case> cases = {
        {0xFF112233u, {0x3E3E3E, 0xBCBCBC}},  // only the greys 62 and 188
        {0x00FFFFFFu, {0xFEFEFE, 0xFEFEFE}},  // pure 255 draws 254
        {0x80000000u, {0x1F1F1F, 0x5E5E5E}},
    };
    auto* field = Place(new ColorField(sheet));
    for (const Case& c : cases) {
        uint32_t colour = c.colour;
        field->BindColour(&colour);
        Paint();
        const Rect rect = field->LocalToPanel(field->LocalBounds());
        // Samples fall in the middle of a quarter, away from its edges. For a width of 40 the
        // quarter is 39 / 2 / 2 = 9, so the columns are 4 and 13. Below, the left column has the
        // shade of the top right one, as in a chequerboard.
        const int32_t quarter = (field->Width() - 1) / 2 / 2;
        EXPECT_EQ(At(rect.left + quarter / 2, rect.top + 2), c.shades[0]) << std::hex << c.colour;
        EXPECT_EQ(At(rect.left + quarter + quarter / 2, rect.top + 2), c.shades[1]) << std::hex << c.colour;
        EXPECT_EQ(At(rect.left + quarter / 2, rect.bottom - 2), c.shades[1]) << std::hex << c.colour;
    }
    EXPECT_EQ(SwatchChannel(255, 255, 63), 62);
}

TEST_F(ValueFieldTest, ColourEnvelopesNeedBothEnvelopesAndTheButtonAsksForThePage) {
    auto* field = Place(new ColorField(sheet));
    Envelope colour(3, 0, 255, 1);
    Envelope transparency(1, 0, 255, 1);
    // Transparency alone has no colour to apply to, so the field stays disabled until both
    // envelopes are given.
    field->BindEnvelopes(nullptr, &transparency);
    EXPECT_FALSE(field->IsEnabled()) << "the alpha envelope alone";
    field->BindEnvelopes(&colour, &transparency);
    EXPECT_TRUE(field->IsEnabled());
    EXPECT_FALSE(field->IsSingleMode());
    ASSERT_NE(field->Strip(), nullptr);
    EXPECT_EQ(field->Button().Style(), 3);

    Paint();
    Click(field->Button());
    // The field does not open the page itself; it sends the sheet one message that carries its own
    // pointer, so the receiver knows which field asked.
    ASSERT_EQ(sheet->heard.size(), 1u);
    EXPECT_EQ(sheet->heard[0].id, MsgOpenEditorPage);
    EXPECT_EQ(sheet->heard[0].param, 2);
    EXPECT_EQ(sheet->heard[0].data, PointerArg(field));

    uint32_t packed = 0;
    // Binding a plain colour takes the field back out of envelope mode: the strip goes and the
    // button changes its style from 3 to 2.
    field->BindColour(&packed);
    EXPECT_EQ(field->Strip(), nullptr);
    EXPECT_EQ(field->Button().Style(), 2);
}

}  // namespace
