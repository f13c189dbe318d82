/*
 * Draws a progress bar on a panel and reads its pixels back, so that the limited value and the
 * painted length are checked together. FilledTo forces a redraw and scans one row for the fill
 * colour, which lets a test set a value and measure at once. The bar is built on the panel's raw
 * pointer and is therefore released first.
 */
#include "ui/ProgressBar.h"

#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"
#include "host/panels/PanelPalette.h"

namespace {

// A 100 x 20 bar at panel (10, 10): its inside is columns 1 to 98.
class ProgressBarTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(200, 100);
        bar = std::make_unique<ProgressBar>(panel.get());
        bar->SetRect({10, 109, 10, 29});
    }
    void TearDown() override {
        bar.reset();
        panel.reset();
        UiTest::TearDown();
    }
    // The last column of the bar filled in its fill colour on the middle row.
    int32_t FilledTo() {
        bar->Invalidate();
        bar->RedrawNow();
        int32_t last = -1;
        for (int32_t x = 0; x < 100; ++x)
            if (Pixel(*panel, 10 + x, 20) == PackRgb(0x32, 0x33, 0xFF)) last = x;
        return last;
    }

    std::unique_ptr<Panel> panel;
    std::unique_ptr<ProgressBar> bar;
};

struct FillCase {
    uint32_t value;
    uint32_t shown;
    int32_t filledTo;  // trunc((value - min) / (max - min) x 97) + 1
};

TEST_F(ProgressBarTest, FillGrowsFromOneColumnToTheInsideOfTheBorder) {
    // 50 of 100 gives trunc(48.5) + 1 = 49, and 1 gives trunc(0.97) + 1 = 1, the same single
    // column as 0.
    const FillCase cases[] = {{0, 0, 1}, {50, 50, 49}, {100, 100, 98}, {150, 100, 98}, {1, 1, 1}};
    for (const FillCase& c : cases) {
        bar->SetValue(c.value);
        EXPECT_EQ(bar->Value(), c.shown) << c.value;
        EXPECT_EQ(FilledTo(), c.filledTo) << c.value;
    }
    EXPECT_EQ(Pixel(*panel, 10 + 99, 20), Shade(kPaletteLightEdge)) << "the sunken border's right edge";
}

TEST_F(ProgressBarTest, RangeInEitherOrderLimitsTheValue) {
    bar->SetValue(80);
    // Reversed ends are swapped, and the 80 already set is pulled down to the new maximum of 60.
    bar->SetRange(60, 20);
    EXPECT_EQ(bar->Minimum(), 20u);
    EXPECT_EQ(bar->Maximum(), 60u);
    EXPECT_EQ(bar->Value(), 60u);
    bar->SetValue(5);
    EXPECT_EQ(bar->Value(), 20u);
    EXPECT_EQ(FilledTo(), 1);
}

}  // namespace
