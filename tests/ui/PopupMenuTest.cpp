#include "ui/PopupMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "WidgetRecorder.h"
#include "platform/PanelInput.h"

namespace {

// Rows are 13 pixels high in the panel font; an opened menu's entry area starts 2 pixels
// inside its border.
constexpr int32_t kRow = 13;

class PopupMenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(300, 100);
        menu = std::make_unique<PopupMenu>(panel.get());
        menu->SetOwner(&owner);
        menu->SetEntries(&entries);
    }
    void TearDown() override {
        menu.reset();
        for (MenuEntry* entry = entries.First(); entry; entry = entries.Next()) delete entry;
        entries.Clear();
        panel.reset();
        UiTest::TearDown();
    }

    void AddEntries(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            auto* entry = new MenuEntry;
            entry->name = name.c_str();
            entries.Append(entry);
        }
    }
    // Opens the menu with its top-left at a panel point, as its users do.
    void Open(int32_t x, int32_t y) {
        menu->SetRect({x, x, y, y});
        menu->SetHidden(false);
        menu->SetCapture();
        menu->SetFocus();
        DispatchPostedMessages(PostedDelivery::All);
        owner.heard.clear();
    }
    // The panel point in the middle of the row of entry `index` (scrolled as it is now).
    Point RowPoint(int32_t index) const {
        const Rect rect = menu->GetRect();
        const Rect area = menu->EntryArea();
        return {rect.left + area.left + 10, rect.top + area.top + (index - menu->FirstVisible()) * kRow + 6};
    }
    std::vector<MessageId> PopupCodes() const { return owner.Codes({MsgPopupClosed, MsgPopupChosen}); }

    MenuEntryList entries;
    WidgetRecorder owner{nullptr, {}};
    std::unique_ptr<Panel> panel;
    std::unique_ptr<PopupMenu> menu;
};

TEST_F(PopupMenuTest, ShownItSizesItselfToItsEntriesAndDrawsTheHighlightedRow) {
    AddEntries({"Alpha", "Beta", "Epsilon"});
    Open(20, 10);
    // The widest text (7 characters of 6 pixels) and 10 more; three rows and the frame.
    EXPECT_EQ(menu->GetRect(), (Rect{20, 71, 10, 52}));
    menu->SetHidden(true);
    Open(290, 10);  // past the panel's right edge: moved left whole
    EXPECT_EQ(menu->GetRect(), (Rect{248, 299, 10, 52}));
    menu->SetHidden(true);
    Open(20, 10);

    Move(*panel, RowPoint(1).x, RowPoint(1).y);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(menu->Highlight(), 1);
    const Rect row1{20 + 2, 71 - 2, 10 + 2 + kRow, 10 + 1 + 2 * kRow};
    const Rect row0 = row1.Offset(0, -kRow);
    EXPECT_EQ(Pixel(*panel, row1.right, row1.top), PackRgb(0, 0, 0)) << "the highlight fill";
    EXPECT_EQ(Pixel(*panel, row0.right, row0.top), Shade(Palette::Background));
    auto inked = [&](const Rect& area, int32_t code) {
        int32_t count = 0;
        for (const std::string& line : Mask(*panel, area, Shade(code)))
            for (char c : line) count += c == '#';
        return count;
    };
    EXPECT_GT(inked(row1, Palette::HighlightText), 10);
    EXPECT_GT(inked(row0, Palette::Text), 10);
    EXPECT_EQ(inked(row0, Palette::HighlightText), 0);
}

TEST_F(PopupMenuTest, AReleaseOverAnEntryChoosesItAfterTheMenuCloses) {
    AddEntries({"Alpha", "Beta", "Gamma"});
    Open(20, 10);
    Move(*panel, RowPoint(2).x, RowPoint(2).y);
    Release(*panel, RowPoint(2).x, RowPoint(2).y);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_TRUE(menu->IsHidden());
    EXPECT_EQ(menu->Highlight(), 2);
    EXPECT_EQ(PopupCodes(), (std::vector<MessageId>{MsgPopupClosed, MsgPopupChosen}));
    EXPECT_EQ(Control::CaptureOwner(), nullptr);
}

TEST_F(PopupMenuTest, AReleaseBesideTheEntriesChoosesNothing) {
    AddEntries({"Alpha", "Beta", "Gamma"});
    Open(20, 10);
    const Point beside{menu->GetRect().right + 20, RowPoint(1).y};
    Release(*panel, beside.x, beside.y);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_FALSE(menu->IsHidden()) << "the mouse was never inside: the menu stays open";

    Move(*panel, RowPoint(1).x, RowPoint(1).y);
    Move(*panel, beside.x, beside.y);
    EXPECT_EQ(menu->Highlight(), -1) << "nothing is highlighted beside the menu";
    Release(*panel, beside.x, beside.y);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_TRUE(menu->IsHidden());
    EXPECT_EQ(PopupCodes(), (std::vector<MessageId>{MsgPopupClosed}));
}

// A menu made taller than its entries has room below the last one: no entry is there.
TEST_F(PopupMenuTest, BelowTheLastEntryOfATallerMenuIsNoEntry) {
    AddEntries({"Alpha", "Beta", "Gamma"});
    Open(20, 10);
    const Rect rect = menu->GetRect();
    menu->SetRect({rect.left, rect.right, rect.top, rect.bottom + 3 * kRow});
    Move(*panel, RowPoint(3).x, RowPoint(3).y);
    EXPECT_EQ(menu->Highlight(), -1);
    Release(*panel, RowPoint(3).x, RowPoint(3).y);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(PopupCodes(), (std::vector<MessageId>{MsgPopupClosed}));
}

// The rows are what the height leaves inside the frame on both sides: 93 pixels hold 6
// rows of 13, one short of the 7 entries, so the down arrow shows.
TEST_F(PopupMenuTest, TheRowsAreTheHeightInsideTheFrame) {
    AddEntries({"e0", "e1", "e2", "e3", "e4", "e5", "e6"});
    Open(20, 10);
    ASSERT_FALSE(menu->DownArrowShown());
    const Rect rect = menu->GetRect();
    menu->SetRect({rect.left, rect.right, 0, 92});
    EXPECT_TRUE(menu->DownArrowShown());
}

TEST_F(PopupMenuTest, APressOutsideClosesWithoutAChoice) {
    AddEntries({"Alpha", "Beta"});
    Open(20, 10);
    Move(*panel, RowPoint(0).x, RowPoint(0).y);
    Press(*panel, 250, 90);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_TRUE(menu->IsHidden());
    EXPECT_EQ(PopupCodes(), (std::vector<MessageId>{MsgPopupClosed}));
}

struct KeyCase {
    const char* name;
    std::vector<int32_t> keys;
    int32_t highlight;
    std::vector<MessageId> codes;
};

TEST_F(PopupMenuTest, KeysMoveTheHighlightWithinTheEntriesAndChooseOrClose) {
    AddEntries({"Alpha", "Beta", "Gamma"});
    const KeyCase cases[] = {
        {"down from nothing", {kKeyDown}, 0, {}},
        {"down stops at the last", {kKeyDown, kKeyDown, kKeyDown, kKeyDown}, 2, {}},
        {"up stops at the first", {kKeyDown, kKeyUp, kKeyUp}, 0, {}},
        {"enter chooses, then closes", {kKeyDown, kKeyDown, kKeyEnter}, 1, {MsgPopupChosen, MsgPopupClosed}},
        {"enter with nothing highlighted only closes", {kKeyEnter}, -1, {MsgPopupClosed}},
        {"escape closes", {kKeyDown, kKeyEscape}, 0, {MsgPopupClosed}},
    };
    for (const KeyCase& c : cases) {
        Open(20, 10);
        for (int32_t key : c.keys) Key(*panel, key);
        DispatchPostedMessages(PostedDelivery::All);
        EXPECT_EQ(menu->Highlight(), c.highlight) << c.name;
        EXPECT_EQ(PopupCodes(), c.codes) << c.name;
        menu->Close();
    }
}

// Ten entries in a panel 100 pixels high: the menu is cut to the panel, 7 rows of which the
// last goes to the down arrow.
TEST_F(PopupMenuTest, EntriesThatDoNotFitScrollWhenTheMouseReachesAnArrow) {
    AddEntries({"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9"});
    Open(20, 10);
    const Rect rect = menu->GetRect();
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom, 99);
    ASSERT_TRUE(menu->DownArrowShown());
    EXPECT_FALSE(menu->UpArrowShown());

    const Point downArrow{rect.left + 10, rect.bottom - 5};
    Move(*panel, downArrow.x, downArrow.y);
    EXPECT_EQ(menu->FirstVisible(), 2) << "the up arrow now takes the top row";
    EXPECT_TRUE(menu->UpArrowShown());
    DispatchPostedMessages(PostedDelivery::All);
    // The up arrow is drawn in the top line, (box width - 8) / 2 from the box's left.
    const int32_t arrowX = rect.left + (rect.Width() - 4 - 8) / 2;
    EXPECT_EQ(Mask(*panel, {arrowX, arrowX + 7, rect.top + 4, rect.top + 11}, PackRgb(0, 0, 0)),
              (std::vector<std::string>{"........", "........", "...##...", "..####..", ".######.", "########",
                                        "........", "........"}));

    Move(*panel, downArrow.x, downArrow.y + 1);
    Move(*panel, downArrow.x, downArrow.y);
    EXPECT_EQ(menu->FirstVisible(), 4);
    EXPECT_FALSE(menu->DownArrowShown()) << "the last entry shows";
    Move(*panel, downArrow.x, downArrow.y + 1);
    EXPECT_EQ(menu->FirstVisible(), 4);

    const Point upArrow{rect.left + 10, rect.top + 5};
    for (int32_t i = 0; i < 3; ++i) Move(*panel, upArrow.x, upArrow.y + (i & 1));
    EXPECT_EQ(menu->FirstVisible(), 0) << "from 2 the step up goes to the top, where the arrow goes";
    EXPECT_FALSE(menu->UpArrowShown());
}

struct ScrollCase {
    const char* name;
    int32_t entries;
    int32_t rows;                       // the menu's height in rows inside the frame
    std::vector<int32_t> firstVisible;  // after each step down that scrolled
};

// The mouse held on the menu's bottom line, level with the down arrow, scrolls down until
// the arrow goes. A menu of one row gives it to the down arrow, then to the up arrow as
// well: it scrolls past the last entry to the entry count, where no entry is hidden below.
TEST_F(PopupMenuTest, ScrollingDownGoesOnUntilNoEntryIsHiddenBelow) {
    const ScrollCase cases[] = {
        {"seven rows for ten entries", 10, 7, {0, 2, 3, 4}},
        {"two rows for three entries", 3, 2, {0, 2}},
        {"one row for three entries", 3, 1, {0, 2, 3}},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh menu and entry list
        SetUp();
        AddEntries(std::vector<std::string>(c.entries, "e"));
        Open(20, 0);
        const Rect rect = menu->GetRect();
        menu->SetRect({rect.left, rect.right, 0, c.rows * kRow + 3});
        std::vector<int32_t> firsts{menu->FirstVisible()};
        for (int32_t i = 0; i < 2 * c.entries; ++i) {
            Move(*panel, rect.left + 10, c.rows * kRow + 3 - (i & 1));
            if (menu->FirstVisible() != firsts.back()) firsts.push_back(menu->FirstVisible());
        }
        EXPECT_EQ(firsts, c.firstVisible);
        EXPECT_FALSE(menu->DownArrowShown());
    }
}

TEST_F(PopupMenuTest, SelectingAnEntryBelowTheRowsScrollsItIntoTheLastRow) {
    AddEntries({"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9"});
    Open(20, 10);
    EXPECT_EQ(menu->SelectItem(8), 8);
    const Point at = RowPoint(8);
    EXPECT_EQ(menu->ItemAt({at.x - menu->GetRect().left, at.y - menu->GetRect().top}), 8);
    const Rect area = menu->EntryArea();
    EXPECT_LE(area.top + (8 - menu->FirstVisible() + 1) * kRow - 1, area.bottom) << "the whole row shows";
    EXPECT_EQ(menu->SelectItem(1), 1);
    EXPECT_EQ(menu->FirstVisible(), 1);
}

TEST_F(PopupMenuTest, AnIconTakesItsWidthBeforeTheText) {
    const uint8_t red[3 * 4 * 4] = {
        255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0,
        255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0,   0, 0,
    };
    const MenuIcon icon{4, 4, red};
    AddEntries({"Alpha"});
    entries.First()->icon = &icon;
    Open(20, 10);
    EXPECT_EQ(menu->GetRect().Width(), 5 * 6 + 4 + 5 + 10);
    const int32_t left = 20 + 2 + 3;
    EXPECT_EQ(Pixel(*panel, left, 12), PackRgb(255, 0, 0));
    EXPECT_EQ(Pixel(*panel, left + 3, 15), Shade(Palette::Background)) << "black is transparent";
    EXPECT_EQ(Mask(*panel, {20 + 2, 20 + 2 + 4 + 7 - 1, 12, 12 + kRow - 1}, Shade(Palette::Text)),
              std::vector<std::string>(kRow, "...........")) << "no text before x = icon width + 7";
}

}  // namespace
