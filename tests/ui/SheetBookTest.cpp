/*
 * Checks a book of two pages and its tab strip: which page is visible, where pages and tabs lie,
 * what the owner is told, and how the tabs are painted. Clicks and keys go through the panel to
 * the strip, whose selection decides the page shown; calls on the book move the selection the
 * other way. At, ClickAt and Count take book coordinates and add 10, as the book's corner is at
 * panel (10, 10). AddSheet's results count from 1, while SheetAt, ShowSheetAt and the tab numbers
 * count from 0.
 */
#include "ui/SheetBook.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OwnedWidgetTest.h"
#include "host/panels/PanelPalette.h"
#include "platform/PanelInput.h"

namespace {

// A 200 x 100 book at panel (10, 10) with two pages, inside an owner that records its
// notifications. With the tabs shown the strip is 18 px high; the tab "Sheet 1" (42 px of
// text) spans x 0 .. 59 with its slant from 51, and "Sheet 2" starts at 57 and ends at 116.
class SheetBookTest : public OwnedWidgetTest {
protected:
    SheetBookTest() : OwnedWidgetTest(320, 240, {10, 309, 10, 229}) {}
    void SetUp() override {
        OwnedWidgetTest::SetUp();
        book = new SheetBook(owner.get());
        first = new Grid(book);
        second = new Grid(book);
        EXPECT_EQ(book->AddSheet(first), 1);
        EXPECT_EQ(book->AddSheet(second), 2);
        book->SetRect({0, 199, 0, 99});
    }
    void Paint() {
        panel->RequestRedraw();
        Settle();
    }
    void ClickAt(int32_t x, int32_t y) {
        Press(*panel, 10 + x, 10 + y);
        Release(*panel, 10 + x, 10 + y);
        // Moves the clock on by a second, so that consecutive clicks are well apart in time.
        Advance(1000);
        Settle();
    }
    uint32_t At(int32_t x, int32_t y) { return Pixel(*panel, 10 + x, 10 + y); }
    // How many pixels of the area have the colour.
    int32_t Count(const Rect& area, uint32_t colour) {
        int32_t n = 0;
        for (const std::string& row : Mask(*panel, area.Offset(10, 10), colour))
            for (char c : row) n += c == '#';
        return n;
    }
    size_t SheetChanges() const { return owner->Codes({MsgSheetChanged}).size(); }

    SheetBook* book = nullptr;
    Grid* first = nullptr;
    Grid* second = nullptr;
};

TEST_F(SheetBookTest, PagesAreNumberedAndTitledWithATabEach) {
    EXPECT_EQ(first->id, 1);
    EXPECT_STREQ(first->name.Text(), "Sheet 1");
    EXPECT_STREQ(second->name.Text(), "Sheet 2");
    EXPECT_EQ(book->Tabs().TabText(1), "Sheet 2");
    // No page is shown until one is asked for, so even the first starts hidden.
    EXPECT_TRUE(first->IsHidden());
    second->name = "Camera";
    EXPECT_EQ(book->Tabs().TabText(1), "Sheet 2") << "the tab keeps its text";
    EXPECT_EQ(book->FindSheet("Camera"), second);
    EXPECT_EQ(book->FindSheet("Sheet 2"), nullptr);
    EXPECT_EQ(book->SheetAt(0), first);
}

TEST_F(SheetBookTest, ShowingAPageHidesTheOtherAndSelectsItsTab) {
    book->ShowSheet(second);
    EXPECT_EQ(book->CurrentSheet(), second);
    EXPECT_FALSE(second->IsHidden());
    EXPECT_EQ(book->Tabs().Selected(), 1);
    book->ShowSheetAt(0);
    EXPECT_TRUE(second->IsHidden());
    EXPECT_FALSE(first->IsHidden());
    // Past the last page: the current one goes and none comes; the tab stays.
    book->ShowSheetAt(2);
    EXPECT_EQ(book->CurrentSheet(), nullptr);
    EXPECT_TRUE(first->IsHidden());
    EXPECT_EQ(book->Tabs().Selected(), 0);
    // Pages are found by title: of two with the same title the first is shown.
    second->name = "Sheet 1";
    book->ShowSheet(second);
    EXPECT_EQ(book->CurrentSheet(), first);
    EXPECT_TRUE(second->IsHidden());
}

TEST_F(SheetBookTest, PagesFillTheBookBelowTheTabs) {
    EXPECT_TRUE(book->Tabs().IsHidden());
    EXPECT_EQ(book->PageArea(), (Rect{1, 198, 1, 98}));
    EXPECT_EQ(first->GetRect(), (Rect{1, 198, 1, 98}));
    book->ShowTabs(true);
    EXPECT_FALSE(book->Tabs().IsHidden());
    EXPECT_EQ(book->Tabs().GetRect(), (Rect{0, 198, 0, 17}));
    // The strip takes rows 0 to 17, so the pages move down to start at 18, even while they are
    // hidden.
    EXPECT_EQ(second->GetRect(), (Rect{1, 198, 18, 98}));
    book->ShowTabs(false);
    EXPECT_EQ(book->Tabs().GetRect(), (Rect{0, 198, 0, 0}));
    // The strip ends one pixel short of the book's right edge: 199 gives 198, but 0 would give -1
    // and is held at 0.
    book->SetRect({0, 0, 0, 0});
    EXPECT_EQ(book->Tabs().GetRect(), (Rect{0, 0, 0, 0})) << "no negative width";
}

TEST_F(SheetBookTest, ClickedTabShowsItsPageAndNotifiesTheOwner) {
    book->ShowTabs(true);
    book->ShowSheetAt(0);
    Paint();
    owner->heard.clear();
    // x 80 lies inside the second tab, which runs from 57 to 116.
    ClickAt(80, 8);
    EXPECT_EQ(book->Tabs().Selected(), 1);
    EXPECT_EQ(book->CurrentSheet(), second);
    EXPECT_EQ(SheetChanges(), 1u);
    ClickAt(150, 8);  // right of the last tab
    EXPECT_EQ(book->Tabs().Selected(), 1);
    EXPECT_EQ(SheetChanges(), 1u);
    ClickAt(20, 8);
    EXPECT_EQ(book->CurrentSheet(), first);
    EXPECT_EQ(SheetChanges(), 2u);
}

TEST_F(SheetBookTest, ArrowKeysStepThroughTheTabsWithinTheirEnds) {
    TabStrip& tabs = book->Tabs();
    // Added to the strip and not to the book, so this tab has no page behind it.
    tabs.AddTab("Third");
    book->ShowTabs(true);
    tabs.SetFocus();
    Key(*panel, kKeyLeft);
    Settle();
    EXPECT_EQ(tabs.Selected(), 0);
    EXPECT_EQ(SheetChanges(), 0u) << "left on the first tab posts nothing";
    Key(*panel, kKeyRight, kQualifierShift);
    Settle();
    EXPECT_EQ(tabs.Selected(), 2);
    // Right on the last tab does nothing, and left then goes from 2 to 1. With the two Shift jumps
    // that makes the three changes counted at the end.
    Key(*panel, kKeyRight);
    Key(*panel, kKeyLeft);
    Settle();
    EXPECT_EQ(tabs.Selected(), 1);
    Key(*panel, kKeyLeft, kQualifierShift);
    Settle();
    EXPECT_EQ(tabs.Selected(), 0);
    EXPECT_EQ(SheetChanges(), 3u);
}

TEST_F(SheetBookTest, ClickOnASkippedTabChoosesTheNextOne) {
    TabStrip& tabs = book->Tabs();
    tabs.AddTab("Third");
    tabs.SetTabSkipped(1, true);
    book->ShowTabs(true);
    Paint();
    ClickAt(80, 8);
    EXPECT_EQ(tabs.Selected(), 2);
}

TEST_F(SheetBookTest, SelectedTabOpensOntoTheBaseLine) {
    TabStrip& tabs = book->Tabs();
    // A light colour sets the selected text apart from the black text of the other tab.
    tabs.SetSelectedTextColour(Palette::LightLine);
    book->ShowTabs(true);
    Paint();
    const uint32_t black = PaletteColour(Palette::Text);
    const uint32_t light = PaletteColour(Palette::LightLine);
    EXPECT_EQ(At(30, 17), Shade(kPaletteBackground)) << "no base line under the selected tab";
    EXPECT_EQ(At(150, 17), black);
    // A light line runs just inside the black outline, at x 1 and y 1 against x 0 and y 0.
    EXPECT_EQ(At(1, 10), light);
    EXPECT_EQ(At(20, 1), light);
    EXPECT_EQ(At(0, 10), black);
    EXPECT_EQ(At(20, 0), black);
    EXPECT_EQ(At(59, 16), black) << "the end of the slant";
    EXPECT_EQ(At(57, 5), black) << "the second tab's left edge";
    EXPECT_NE(At(57, 14), black) << "stops 6 px above the base";
    // Columns 8 to 49 are the 42 of the text; the second tab's 65 to 106 are the same shifted by
    // its start at 57.
    EXPECT_GT(Count({8, 49, 4, 16}, light), 0) << "the selected text";
    EXPECT_EQ(Count({8, 49, 4, 16}, black), 0);
    EXPECT_GT(Count({65, 106, 4, 16}, black), 0) << "the other text";
}

TEST_F(SheetBookTest, FocusFrameAndEmbossedTabs) {
    TabStrip& tabs = book->Tabs();
    tabs.SetTabSkipped(1, true);
    book->ShowTabs(true);
    tabs.SetFocus();
    Paint();
    const uint32_t frame = PaletteColour(Palette::FocusFrame);
    // The frame is dotted: (4, 3) is set and its neighbour (5, 3) is not. The later points sample
    // its bottom, left and right sides.
    EXPECT_EQ(At(4, 3), frame);
    EXPECT_NE(At(5, 3), frame);
    EXPECT_EQ(At(7, 14), frame);
    EXPECT_EQ(At(3, 5), frame);
    EXPECT_EQ(At(54, 5), frame);
    // The skipped tab's text shows two colours; the area searched for the shadow reaches one pixel
    // further right and down than the one for the face.
    EXPECT_GT(Count({65, 107, 4, 17}, PaletteColour(Palette::TextShadow)), 0);
    EXPECT_GT(Count({65, 106, 4, 16}, PaletteColour(Palette::EditFace)), 0);
}

}  // namespace
