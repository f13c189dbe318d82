#include "ui/Slider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OwnedWidgetTest.h"
#include "host/panels/PanelPalette.h"
#include "platform/PanelInput.h"

namespace {

// A 242-pixel slider placed as the transport bar places it, one pixel below its parent's
// top; the parent (the owner recorder) at panel (10, 10) hears its moves. At range 0..100
// the scale is (242 - 40 - 2) / 100 = 2 pixels per unit. Slider x is panel x - 10.
class SliderTest : public OwnedWidgetTest {
protected:
    SliderTest() : OwnedWidgetTest(300, 100, {10, 289, 10, 59}) {}
    void SetUp() override {
        OwnedWidgetTest::SetUp();
        slider = new Slider(owner.get());
        slider->SetRect({0, 241, 1, 18});
        slider->SetRange(0, 100);
        panel->RequestRedraw();
    }

    Slider* slider = nullptr;
};

struct ThumbCase {
    int32_t position;
    int32_t shown;  // the position after limiting
    int32_t left;
};

TEST_F(SliderTest, ThumbSitsAtTwoPixelsPerUnitOverItsRange) {
    ASSERT_EQ(slider->Scale(), 2.0);
    const ThumbCase cases[] = {{0, 0, 1}, {50, 50, 101}, {100, 100, 201}, {150, 100, 201}, {-5, 0, 1}};
    for (const ThumbCase& c : cases) {
        slider->SetPosition(c.position);
        EXPECT_EQ(slider->Position(), c.shown) << c.position;
        EXPECT_EQ(slider->Thumb()->GetRect(), (Rect{c.left, c.left + 39, 1, 17})) << c.position;
    }
    // Drawn: the track left of the thumb, the thumb's frame at its left edge.
    Settle();
    EXPECT_EQ(Pixel(*panel, 10 + 200, 20), Shade(Palette::SliderTrack));
    EXPECT_EQ(Pixel(*panel, 10 + 1, 20), Shade(Palette::Text));
    // The track's sunken border lies one pixel beyond the slider's right edge.
    EXPECT_EQ(Pixel(*panel, 10 + 242, 20), Shade(kPaletteLightEdge));
    EXPECT_EQ(Pixel(*panel, 10, 20), Shade(kPaletteDarkEdge));
}

// The thumb is the slider's child: wherever the slider sits, the thumb fills its track from
// the first row inside the border and is drawn over the slider, never below it.
TEST_F(SliderTest, ThumbStaysInsideTheSliderWhereverTheSliderSits) {
    for (const int32_t top : {1, 12, 30}) {
        slider->SetRect({0, 241, top, top + 17});
        slider->SetPosition(50);
        EXPECT_EQ(slider->Thumb()->GetRect(), (Rect{101, 140, 1, 17})) << top;
        panel->RequestRedraw();
        Settle();
        const int32_t middle = 10 + top + 9;
        EXPECT_EQ(Pixel(*panel, 10 + 101, middle), Shade(Palette::Text)) << top << ": the thumb's frame";
        EXPECT_EQ(Pixel(*panel, 10 + 60, middle), Shade(Palette::SliderTrack)) << top << ": the track";
    }
}

TEST_F(SliderTest, NewRangeTakesItsOwnScaleBeforeThePositionIsPlaced) {
    slider->SetPosition(50);
    slider->SetRange(0, 50);  // 4 pixels per unit: position 50 is now the end
    EXPECT_EQ(slider->Scale(), 4.0);
    EXPECT_EQ(slider->Thumb()->GetRect().left, 201);
}

TEST_F(SliderTest, EmptyRangeHoldsTheThumbStill) {
    Slider empty(owner.get());
    empty.SetRect({0, 241, 30, 47});
    EXPECT_EQ(empty.Scale(), 0.0) << "the default range 0..0";
    empty.SetRange(10, 10);
    EXPECT_EQ(empty.Position(), 10);
    Press(*panel, 10 + 120, 40);
    Release(*panel, 10 + 120, 40);
    EXPECT_EQ(empty.Position(), 10);
    EXPECT_EQ(empty.Thumb()->GetRect().left, 1);
}

struct ClickCase {
    int32_t x;         // slider x of the press
    int32_t position;  // start + round(min(x, 200) / 2)
};

TEST_F(SliderTest, PressOnTheTrackMovesTheThumbsLeftEdgeThereAndTellsTheParent) {
    const ClickCase cases[] = {{120, 60}, {161, 81}, {230, 100}, {60, 30}};
    for (const ClickCase& c : cases) {
        owner->heard.clear();
        Press(*panel, 10 + c.x, 15);
        Release(*panel, 10 + c.x, 15);
        EXPECT_EQ(owner->Positions(), (std::vector<int32_t>{c.position})) << c.x;
    }
    EXPECT_TRUE(slider->HasFocus());
}

// Each move places the thumb from the whole offset to the grab point: ten one-pixel moves
// at 2 pixels per unit move it 5 units, one message for each unit.
TEST_F(SliderTest, DraggedThumbFollowsTheMouseAtItsOwnSpeed) {
    Press(*panel, 30, 20);  // on the thumb at slider x 20
    Settle();
    ASSERT_EQ(Control::CaptureOwner(), slider);
    EXPECT_FALSE(slider->Thumb()->IsPressed());
    for (int32_t x = 31; x <= 40; ++x) Move(*panel, x, 20);
    EXPECT_EQ(owner->Positions(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(slider->Thumb()->GetRect().left, 11);
    for (int32_t x = 39; x >= 30; --x) Move(*panel, x, 20);
    EXPECT_EQ(slider->Position(), 0);

    Release(*panel, 30, 20);
    EXPECT_EQ(Control::CaptureOwner(), nullptr);
    owner->heard.clear();
    Move(*panel, 60, 20);
    EXPECT_TRUE(owner->Positions().empty()) << "the drag ended";
}

TEST_F(SliderTest, ArrowKeysStepByOneAndReportEvenAtTheEnds) {
    slider->SetPosition(99);
    slider->SetFocus();
    Key(*panel, kKeyRight);
    Key(*panel, kKeyRight);
    Key(*panel, kKeyLeft);
    EXPECT_EQ(owner->Positions(), (std::vector<int32_t>{100, 100, 99}));
}

}  // namespace
