/*
 * Checks the arithmetic that places the main window's parts, without opening a window: a size, a
 * text height, a tiling and two shares go in, and rectangles come out. Rectangles read left,
 * right, top, bottom with both ends included, so {5, 324, 25, 256} is 320 pixels wide. The tables
 * of whole layouts go through ExpectLayouts to ExpectLayout, which compares the panes and buttons
 * one by one. The share test compares pairs of computed layouts instead, and the last test checks
 * where a dragged boundary stops.
 */
#include "shell/MainLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "UiTestSupport.h"

namespace {

// The rectangles a window's layout puts every part in.
struct Expected {
    Rect browser, property, view, transport, status;
    // Indexed by the numeric value of MainButton: 0 and 1 are the corner buttons, 2 to 5 the row
    // at the top. Reordering that enum means reordering what Buttons fills in.
    std::array<Rect, kMainButtonCount> buttons;
};

void ExpectLayout(const MainLayout& layout, const Expected& e) {
    EXPECT_EQ(layout.browser, e.browser);
    EXPECT_EQ(layout.property, e.property);
    EXPECT_EQ(layout.view, e.view);
    EXPECT_EQ(layout.transport, e.transport);
    EXPECT_EQ(layout.status, e.status);
    for (int32_t i = 0; i < kMainButtonCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layout.Button(static_cast<MainButton>(i)), e.buttons[static_cast<size_t>(i)]);
    }
}

// The file buttons share their edge columns and sit in one row from y 5 to the text height
// plus 6; About and Help sit in the bottom corners.
std::array<Rect, kMainButtonCount> Buttons(int32_t w, int32_t h, int32_t t, int32_t width, int32_t lastExtra) {
    std::array<Rect, kMainButtonCount> buttons{};
    buttons[0] = {10, 85, h - 24, h - 8};
    buttons[1] = {w - 85, w - 10, h - 24, h - 8};
    // Neighbours share a column: at width 80 the first button covers 5 to 85 and the second 85 to
    // 165. The fourth ends at 325, one past the browser's right edge at 324.
    for (int32_t i = 0; i < 4; ++i)
        buttons[static_cast<size_t>(2 + i)] = {5 + i * width, 5 + (i + 1) * width, 5, t + 6};
    // Only the last button is stretched. Four widths of 52 from x 5 reach 213, and 12 more bring
    // the row to 225.
    buttons[5].right += lastExtra;
    return buttons;
}

struct LayoutCase {
    const char* what;
    MainLayoutInput input;
    Expected expected;
};

// The expectations are not fatal, so one wrong rectangle does not hide the cases after it; the
// trace names the case that failed.
void ExpectLayouts(std::span<const LayoutCase> cases) {
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectLayout(MainLayout::Compute(c.input), c.expected);
    }
}

TEST(MainLayout, StackedPanesFollowTheSharesAndKeepTheirMinimumSizes) {
    // In each case a pane starts 5 pixels after the last pixel of its neighbour (324 to 329, 256
    // to 261), and the status line lies one pixel inside the column on either side. The parts at
    // the bottom depend on the height alone: the property pane ends at height minus 58, which is
    // 542 for 600 and 422 for 480.
    const LayoutCase cases[] = {
        {"800 x 600 at the default shares",
         {800, 600, 14, PaneTiling::Stacked, 0.6, 0.4},
         {{5, 324, 25, 256}, {5, 324, 261, 542}, {329, 795, 5, 521}, {329, 795, 526, 566}, {6, 323, 547, 565},
          Buttons(800, 600, 14, 80, 0)}},
        {"a narrow, low window: the column keeps 224 pixels and the browser 200",
         {300, 480, 14, PaneTiling::Stacked, 0.6, 0.4},
         {{5, 224, 25, 224}, {5, 224, 229, 422}, {229, 295, 5, 401}, {229, 295, 406, 446}, {6, 223, 427, 445},
          Buttons(300, 480, 14, 55, 0)}},
        {"a small 3D view share leaves the view 196 pixels",
         {800, 600, 14, PaneTiling::Stacked, 0.1, 0.4},
         {{5, 604, 25, 256}, {5, 604, 261, 542}, {609, 795, 5, 521}, {609, 795, 526, 566}, {6, 603, 547, 565},
          Buttons(800, 600, 14, 150, 0)}},
        {"a tall browser leaves the property pane room below it",
         {800, 600, 14, PaneTiling::Stacked, 0.6, 0.9},
         {{5, 324, 25, 335}, {5, 324, 340, 542}, {329, 795, 5, 521}, {329, 795, 526, 566}, {6, 323, 547, 565},
          Buttons(800, 600, 14, 80, 0)}},
        {"a browser that would leave the property pane just short of 200 pixels",
         {800, 600, 14, PaneTiling::Stacked, 0.6, 0.55},
         {{5, 324, 25, 335}, {5, 324, 340, 542}, {329, 795, 5, 521}, {329, 795, 526, 566}, {6, 323, 547, 565},
          Buttons(800, 600, 14, 80, 0)}},
        {"a taller text line moves the browser and the buttons' bottoms",
         {800, 600, 20, PaneTiling::Stacked, 0.6, 0.4},
         {{5, 324, 31, 262}, {5, 324, 267, 542}, {329, 795, 5, 521}, {329, 795, 526, 566}, {6, 323, 547, 565},
          Buttons(800, 600, 20, 80, 0)}},
    };
    ExpectLayouts(cases);
}

TEST(MainLayout, SideBySidePanesShareAColumnOfAtLeast440Pixels) {
    // Here the browser and the property pane both run down to height minus 58, and the button row
    // follows the browser's width, not the column's. With the browser ending at 405, four buttons
    // of 97 plus 12 starting at 5 end at 405 as well.
    const LayoutCase cases[] = {
        {"800 x 600 at the default shares: the column is widened to 440",
         {800, 600, 14, PaneTiling::SideBySide, 0.6, 0.4},
         {{5, 224, 25, 542}, {229, 448, 5, 542}, {453, 795, 5, 521}, {453, 795, 526, 566}, {6, 447, 547, 565},
          Buttons(800, 600, 14, 52, 12)}},
        {"a narrow window keeps the column",
         {640, 480, 14, PaneTiling::SideBySide, 0.6, 0.4},
         {{5, 224, 25, 422}, {229, 448, 5, 422}, {453, 635, 5, 401}, {453, 635, 406, 446}, {6, 447, 427, 445},
          Buttons(640, 480, 14, 52, 12)}},
        {"a wide window splits the column by the browser's share",
         {1600, 600, 14, PaneTiling::SideBySide, 0.5, 0.5},
         {{5, 405, 25, 542}, {410, 808, 5, 542}, {813, 1595, 5, 521}, {813, 1595, 526, 566}, {6, 807, 547, 565},
          Buttons(1600, 600, 14, 97, 12)}},
        {"a wide browser leaves the property pane 220 pixels of the column",
         {1600, 600, 14, PaneTiling::SideBySide, 0.5, 0.9},
         {{5, 585, 25, 542}, {590, 808, 5, 542}, {813, 1595, 5, 521}, {813, 1595, 526, 566}, {6, 807, 547, 565},
          Buttons(1600, 600, 14, 142, 12)}},
        {"a small view share still leaves the view's side 200 pixels",
         {1600, 600, 14, PaneTiling::SideBySide, 0.05, 0.5},
         {{5, 705, 25, 542}, {710, 1408, 5, 542}, {1413, 1595, 5, 521}, {1413, 1595, 526, 566},
          {6, 1407, 547, 565}, Buttons(1600, 600, 14, 172, 12)}},
        {"a view share near the whole width still leaves the column 440 pixels",
         {1600, 600, 14, PaneTiling::SideBySide, 0.95, 0.5},
         {{5, 225, 25, 542}, {230, 448, 5, 542}, {453, 1595, 5, 521}, {453, 1595, 526, 566}, {6, 447, 547, 565},
          Buttons(1600, 600, 14, 52, 12)}},
    };
    ExpectLayouts(cases);
}

// The shares come from project files and the "Project" sheet: the layout takes the nearest
// share in 0 .. 1, and the default share in place of one that is not a number.
TEST(MainLayout, SharesOutsideTheirRangeCountAsTheNearestEndAndNaNAsTheDefault) {
    // A NaN compares false with both ends of a range, so clamping by comparisons alone can let it
    // through; it needs its own cases.
    const double nan = std::nan("");
    struct Case {
        double view, item;
        double sameAsView, sameAsItem;
    };
    const Case cases[] = {
        {nan, 0.4, 0.6, 0.4}, {0.6, nan, 0.6, 0.4}, {1.5, 0.4, 1.0, 0.4},
        {-2.0, 0.4, 0.0, 0.4}, {0.6, 7.0, 0.6, 1.0}, {0.6, -0.5, 0.6, 0.0},
    };
    // Given and equivalent shares must lay out alike, so no pixel values are needed here, and both
    // tilings are run because each uses the shares differently.
    for (const PaneTiling tiling : {PaneTiling::Stacked, PaneTiling::SideBySide}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.view << " " << c.item << " tiling " << static_cast<int>(tiling));
            const MainLayout given = MainLayout::Compute({1000, 700, 14, tiling, c.view, c.item});
            const MainLayout same = MainLayout::Compute({1000, 700, 14, tiling, c.sameAsView, c.sameAsItem});
            EXPECT_EQ(given.browser, same.browser);
            EXPECT_EQ(given.property, same.property);
            EXPECT_EQ(given.view, same.view);
        }
    }
}

TEST(MainLayout, DraggedBoundaryLeavesEachPaneAtLeast200Pixels) {
    struct Case {
        int32_t at;
        SplitBoundary expected;
    };
    // The browser starts at 25 and the property pane ends at 542.
    const Case cases[] = {
        {300, {298, 303}},  // free: the boundary follows the pointer
        {228, {226, 231}},  // the last free position near the browser's start
        {227, {225, 230}},  // then the browser keeps 200 pixels past its edge
        {-40, {225, 230}},
        {338, {336, 341}},  // the last free position near the property pane's end
        {339, {337, 342}},  // then the property pane keeps 200 pixels before its edge
        {900, {337, 342}},
    };
    // A free boundary ends the near pane 2 pixels before the pointer and starts the far one 3
    // after it: 300 gives 298 and 303. The limits are 25 + 200 = 225 for the near end and 542 -
    // 200 = 342 for the far start. Pointers at 227 and 339 land exactly on them, and anything
    // beyond stays there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const SplitBoundary split = DragBoundary(25, 542, c.at);
        EXPECT_EQ(split.nearEnd, c.expected.nearEnd);
        EXPECT_EQ(split.farStart, c.expected.farStart);
    }
}

}  // namespace
