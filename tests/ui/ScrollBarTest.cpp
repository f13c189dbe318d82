/*
 * Works a scroll bar through its methods, mouse, keys and timers, and checks its position, the
 * owner's notifications and the places of its parts. Paging, dragging and arrow keys change the
 * position while the input is being handled, whereas scroll messages are counted after Settle.
 * Mouse points are written as 10 plus a coordinate inside the bar, since the bar's corner sits at
 * panel (10, 10). The thumb's place follows from the position, so what a press hits depends on
 * what was scrolled before.
 */
#include "ui/ScrollBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OwnedWidgetTest.h"
#include "platform/PanelInput.h"

namespace {

// A vertical bar 21 x 200 at panel (10, 10), range 0..99 with a page of 20: the track
// between the 16-pixel arrows is 168 pixels, the thumb 20 x 168 / 100 = 33 long, and it
// travels 135 pixels over the 80 positions of its first line.
class ScrollBarTest : public OwnedWidgetTest {
protected:
    ScrollBarTest() : OwnedWidgetTest(200, 300, {10, 189, 10, 289}) {}
    void SetUp() override {
        OwnedWidgetTest::SetUp();
        bar = new ScrollBar(owner.get());
        bar->SetVertical(true);
        bar->SetRect({0, 20, 0, 199});
        bar->SetRange(0, 99);
        bar->SetPage(20);
        panel->RequestRedraw();
    }
    size_t Scrolls() const { return owner->Codes({MsgScrolled}).size(); }

    ScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, ScrollingStopsAtTheLastPageAndNotifiesOnlyChanges) {
    // The last position is 100 lines less the page of 20, so scrolling by 100 stops at 80 with one
    // message.
    bar->ScrollBy(100);
    Settle();
    EXPECT_EQ(bar->Position(), 80);
    EXPECT_EQ(Scrolls(), 1u);
    bar->ScrollBy(5);
    bar->SetPosition(-5);
    Settle();
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(Scrolls(), 1u) << "no change, and SetPosition is silent";
}

struct LayoutCase {
    int32_t position;
    int32_t top;  // 16 + round(position / 80 x 135)
};

TEST_F(ScrollBarTest, ThumbTravelsBetweenTheArrows) {
    EXPECT_EQ(bar->FirstArrow()->GetRect(), (Rect{1, 19, 1, 15}));
    EXPECT_EQ(bar->SecondArrow()->GetRect(), (Rect{1, 19, 184, 198}));
    // Position 40 gives 67.5, rounded up to 68, so the top is 84; position 80 gives 16 + 135 =
    // 151.
    const LayoutCase cases[] = {{0, 16}, {40, 84}, {80, 151}};
    for (const LayoutCase& c : cases) {
        bar->SetPosition(c.position);
        EXPECT_EQ(bar->Thumb()->GetRect(), (Rect{1, 19, c.top, c.top + 33})) << c.position;
    }
}

TEST_F(ScrollBarTest, PressOnTheTrackPagesTowardsIt) {
    // y 150 is below the thumb, which starts at 16, so the bar pages down by 20. That puts the
    // thumb's top at 16 + 34 = 50, and the press at y 20 is then above it and pages back.
    Press(*panel, 20, 10 + 150);
    Release(*panel, 20, 10 + 150);
    EXPECT_EQ(bar->Position(), 20);
    Press(*panel, 20, 10 + 20);
    Release(*panel, 20, 10 + 20);
    EXPECT_EQ(bar->Position(), 0);
    Settle();
    EXPECT_EQ(Scrolls(), 2u);
}

TEST_F(ScrollBarTest, HeldArrowStepsAtThePressThenRepeats) {
    Press(*panel, 20, 10 + 190);  // the second arrow
    // 520 ms takes in the repeats at 400, 450 and 500 but ends before the one at 550.
    for (int t = 0; t < 52; ++t) {
        Advance(10);
        panel->PumpTimers();
        Settle();
    }
    EXPECT_EQ(bar->Position(), 4) << "the press, then 400, 450 and 500 ms";
    Release(*panel, 20, 10 + 190);
    Press(*panel, 20, 10 + 5);  // the first arrow
    Release(*panel, 20, 10 + 5);
    Settle();
    EXPECT_EQ(bar->Position(), 3);
}

// 80 positions over 135 pixels: 27 pixels scroll 16; single pixels carry their fraction.
TEST_F(ScrollBarTest, DraggedThumbScrollsInProportionCarryingTheFraction) {
    Press(*panel, 20, 10 + 30);
    Settle();
    ASSERT_EQ(Control::CaptureOwner(), bar);
    Move(*panel, 20, 10 + 31);  // the first move only marks the start
    EXPECT_EQ(bar->Position(), 0);
    Move(*panel, 20, 10 + 58);
    EXPECT_EQ(bar->Position(), 16);
    // One pixel is worth 80 / 135 = 0.59 of a position: the first beyond 16 changes nothing, the
    // second brings the sum to 1.19 and the position to 17.
    Move(*panel, 20, 10 + 59);
    EXPECT_EQ(bar->Position(), 16);
    Move(*panel, 20, 10 + 60);
    EXPECT_EQ(bar->Position(), 17);
    Release(*panel, 20, 10 + 60);
    EXPECT_EQ(Control::CaptureOwner(), nullptr);
}

TEST_F(ScrollBarTest, ThumbThatCannotTravelIgnoresDrags) {
    bar->SetRange(0, 9);  // the page of 20 shrinks to the 10 lines: the thumb fills the track
    ASSERT_EQ(bar->Page(), 10);
    Press(*panel, 20, 10 + 30);
    Settle();
    Move(*panel, 20, 10 + 31);
    // A drag of 59 pixels from the start point, with 0 as the only position there is.
    Move(*panel, 20, 10 + 90);
    EXPECT_EQ(bar->Position(), 0);
}

struct KeyCase {
    bool vertical;
    int32_t key;
    int32_t position;  // from 10
};

TEST_F(ScrollBarTest, ArrowKeysAlongTheBarStep) {
    const KeyCase cases[] = {
        {true, kKeyDown, 11}, {true, kKeyUp, 9}, {true, kKeyRight, 10},
        {false, kKeyRight, 11}, {false, kKeyLeft, 9}, {false, kKeyDown, 10},
    };
    bar->SetFocus();
    for (const KeyCase& c : cases) {
        bar->SetVertical(c.vertical);
        // Set again for each case, so 9, 10 or 11 shows a step back, none or one forward; arrows
        // across the bar's direction give none.
        bar->SetPosition(10);
        Key(*panel, c.key);
        EXPECT_EQ(bar->Position(), c.position) << c.vertical << " " << c.key;
    }
}

struct ArrowCase {
    bool vertical;
    Rect bar;
    Point first;   // the images' top-left corners in panel coordinates
    Point second;
    std::vector<std::string> firstRows;
    std::vector<std::string> secondRows;
};

TEST_F(ScrollBarTest, ArrowsShowTheBuiltInArrowImagesCentred) {
    // The 8 x 8 image is centred with halves dropped: in the 19 x 15 arrow it starts at (11 / 2, 7
    // / 2) = (5, 3), and adding the arrow's 1 and the panel's 10 gives (16, 14).
    const ArrowCase cases[] = {
        {true,
         {0, 20, 0, 199},
         {16, 14},   // arrow {1, 19, 1, 15}: image at (5, 3) inside it
         {16, 197},  // arrow {1, 19, 184, 198}
         {"........", "........", "...##...", "..####..", ".######.", "########", "........", "........"},
         {"........", "........", "########", ".######.", "..####..", "...##...", "........", "........"}},
        {false,
         {0, 169, 0, 20},
         {14, 16},   // arrow {1, 15, 1, 19}: image at (3, 5) inside it
         {167, 16},  // arrow {154, 168, 1, 19}
         {".....#..", "....##..", "...###..", "..####..", "..####..", "...###..", "....##..", ".....#.."},
         {"..#.....", "..##....", "..###...", "..####..", "..####..", "..###...", "..##....", "..#....."}},
    };
    for (const ArrowCase& c : cases) {
        bar->SetVertical(c.vertical);
        bar->SetRect(c.bar);
        panel->Invalidate();
        panel->RequestRedraw();
        EXPECT_EQ(Mask(*panel, {c.first.x, c.first.x + 7, c.first.y, c.first.y + 7}, 0x000000), c.firstRows)
            << c.vertical;
        EXPECT_EQ(Mask(*panel, {c.second.x, c.second.x + 7, c.second.y, c.second.y + 7}, 0x000000), c.secondRows)
            << c.vertical;
    }
}

}  // namespace
