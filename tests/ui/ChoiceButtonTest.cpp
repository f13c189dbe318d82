/*
 * Exercises a choice button and the popup menu it opens, with simulated mouse and key events in a
 * headless panel. A press makes the menu a child of the panel, where it takes the capture and the
 * focus; a release over an entry, Escape or a press elsewhere closes it and takes it out again.
 * Posted messages carry part of this, so the tests deliver them before looking at the outcome.
 * Other tests destroy the button or the panel while the menu is open, or check the entries and the
 * drawing.
 */
#include "ui/ChoiceButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "WidgetRecorder.h"
#include "platform/PanelInput.h"

namespace {

// Has to match the height the menu gives an entry, or EntryPoint would aim at the wrong one.
constexpr int32_t kRow = 13;

// A 100 x 20 choice button at panel (20, 20) with three entries; its menu opens below it,
// entry i in the panel rows 40 + 2 + 13 i onwards.
class ChoiceButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(300, 150);
        button = new ChoiceButton(panel.get());
        button->SetRect({20, 119, 20, 39});
        button->SetFocusable(true);
        button->SetOwner(&owner);
        for (const char* name : {"Red", "Green", "Blue"}) button->AddItem(name);
        DispatchPostedMessages(PostedDelivery::All);
    }
    void TearDown() override {
        panel.reset();
        UiTest::TearDown();
    }

    // Presses the button, which opens the menu, and releases the press over the button.
    void OpenMenu() {
        Press(*panel, 50, 30);
        Release(*panel, 50, 30);
        DispatchPostedMessages(PostedDelivery::All);
    }
    // Aims at the middle row of an entry: entry 1 covers the panel rows 55 to 67 and gets y = 61.
    static Point EntryPoint(int32_t index) { return {40, 40 + 2 + index * kRow + 6}; }
    bool MenuInPanel() { return button->Menu().ParentNode() == panel.get(); }
    std::string Label() const { return button->Label(); }

    // Declared before the panel, so it outlives the button that reports to it.
    WidgetRecorder owner{nullptr, {}};
    std::unique_ptr<Panel> panel;
    ChoiceButton* button = nullptr;  // owned by the panel
};

TEST_F(ChoiceButtonTest, APressOpensTheMenuBelowTheButtonAndAReleaseOverAnEntryChoosesIt) {
    OpenMenu();
    PopupMenu& menu = button->Menu();
    ASSERT_FALSE(menu.IsHidden()) << "the release of the opening press leaves the menu open";
    EXPECT_TRUE(MenuInPanel());
    // Three rows of 13 with two edge rows above and two below make 43 rows, from 40 to the
    // inclusive bottom 82.
    EXPECT_EQ(menu.GetRect(), (Rect{20, 119, 40, 40 + 3 * kRow + 3})) << "as wide as the button";
    EXPECT_EQ(Control::CaptureOwner(), &menu);
    EXPECT_TRUE(menu.HasFocus());
    EXPECT_FALSE(button->IsPressed()) << "the toggle does not stay down";

    Move(*panel, EntryPoint(1).x, EntryPoint(1).y);
    Release(*panel, EntryPoint(1).x, EntryPoint(1).y);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(Label(), "Green");
    EXPECT_EQ(button->Selection(), 1);
    // The click of the opening press comes first, the choice after it.
    EXPECT_EQ(owner.Codes({MsgButtonClicked, MsgPopupChosen}), (std::vector<MessageId>{MsgButtonClicked, MsgPopupChosen}));
    for (const Heard& heard : owner.heard) {
        if (heard.code == MsgPopupChosen) {
            EXPECT_EQ(heard.sender, button) << "the button reports the choice";
        }
    }
    EXPECT_FALSE(MenuInPanel()) << "a closed menu leaves the panel";
}

TEST_F(ChoiceButtonTest, PressingAndDraggingOntoAnEntryChoosesItWithTheRelease) {
    Press(*panel, 50, 30);
    // No messages are delivered between the press and the release, so the menu must be ready as
    // soon as the press is handled.
    Move(*panel, EntryPoint(2).x, EntryPoint(2).y);
    Release(*panel, EntryPoint(2).x, EntryPoint(2).y);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(Label(), "Blue");
}

TEST_F(ChoiceButtonTest, AMenuClosedWithoutAChoiceLeavesThePanelToo) {
    // The 0 is no key but marks the pass that closes the menu with a press outside it.
    for (int32_t key : {kKeyEscape, 0}) {
        OpenMenu();
        ASSERT_TRUE(MenuInPanel());
        if (key) Key(*panel, key);
        else Press(*panel, 250, 140);  // outside the menu
        DispatchPostedMessages(PostedDelivery::All);
        EXPECT_TRUE(button->Menu().IsHidden());
        EXPECT_FALSE(MenuInPanel()) << (key ? "escape" : "press outside");
        EXPECT_EQ(button->Selection(), -1);
    }
}

TEST_F(ChoiceButtonTest, AButtonWithoutEntriesOpensNoMenu) {
    button->ClearItems();
    OpenMenu();
    EXPECT_TRUE(button->Menu().IsHidden());
    EXPECT_FALSE(MenuInPanel());
}

// The menu is the button's own: neither the button nor the panel may leave it behind as a
// child of the other.
TEST_F(ChoiceButtonTest, DestroyingTheButtonWithItsMenuOpenTakesTheMenuOutOfThePanel) {
    OpenMenu();
    ASSERT_TRUE(MenuInPanel());
    delete button;
    button = nullptr;
    EXPECT_EQ(panel->FirstChild(), nullptr);
    EXPECT_EQ(Control::CaptureOwner(), nullptr);
    EXPECT_EQ(Control::FocusControl(), nullptr);
    // Delivers whatever is still posted now that the button and its menu are gone, so a message
    // left for either would surface here.
    DispatchPostedMessages(PostedDelivery::All);
}

// The open menu is a child of the panel and also belongs to the button, so destroying the panel
// can reach it in two ways. TearDown later resets a pointer that is already empty.
TEST_F(ChoiceButtonTest, DestroyingThePanelWithTheMenuOpenDestroysTheMenuOnce) {
    OpenMenu();
    ASSERT_TRUE(MenuInPanel());
    panel.reset();
    button = nullptr;
    EXPECT_EQ(Control::CaptureOwner(), nullptr);
}

TEST_F(ChoiceButtonTest, EntriesCarryTextAndDataAndSelectSetsTheLabel) {
    EXPECT_EQ(button->Select(2), 2);
    EXPECT_EQ(Label(), "Blue");
    EXPECT_EQ(button->SetItemData(1, 42), 0);
    EXPECT_EQ(button->ItemData(1), 42);
    // With three entries, 2 is the last valid index; setting data beyond it reports -1 and reading
    // there yields 0.
    EXPECT_EQ(button->SetItemData(3, 7), -1);
    EXPECT_EQ(button->ItemData(3), 0);
    EXPECT_EQ(std::string(button->ItemText(0).Text()), "Red");
    EXPECT_EQ(std::string(button->ItemText(-1).Text()), "");
    EXPECT_EQ(button->Select(-1), -1);
    EXPECT_EQ(Label(), "");

    button->Select(1);
    button->ClearItems();
    EXPECT_EQ(button->Selection(), -1) << "the choice goes with the entries";
    EXPECT_EQ(button->ItemCount(), 0);
}

TEST_F(ChoiceButtonTest, TheDownArrowSitsAtTheRightWhereTheLabelGivesWay) {
    // The label ends at the button's column 86 and the arrow's eight columns begin at 87, which is
    // panel column 107, so the text does not run under the arrow.
    EXPECT_EQ(button->LabelBox().right, 100 - 1 - 6 - 7);
    // Repaints at once, since the check below reads the panel's pixels.
    button->Invalidate();
    button->RedrawNow();
    const int32_t x = 20 + 100 - 13;
    const int32_t y = 20 + (20 - 8) / 2;
    EXPECT_EQ(Mask(*panel, {x, x + 7, y, y + 7}, PackRgb(0, 0, 0)),
              (std::vector<std::string>{"........", "........", "########", ".######.", "..####..", "...##...",
                                        "........", "........"}));
}

}  // namespace
