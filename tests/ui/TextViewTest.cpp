/*
 * Checks a scrolling, word-wrapping text view through keys, its scroll bar and painted pixels. A
 * text is appended, the view is scrolled by a key, a call or a press on the bar, and the first
 * visible line or the inked rows show the result. Expected values rest on the fixture's sizes,
 * 15-pixel lines with ten of them visible, which SetUp asserts before a test body runs.
 */
#include "ui/TextView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "host/panels/PanelPalette.h"
#include "platform/PanelInput.h"

namespace {

// The text "line 1\nline 2\n...line n", without a newline at the end.
std::string Numbered(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += (i > 1 ? "\n" : "") + std::string("line ") + std::to_string(i);
    return text;
}

// A 150 x 160 view at panel (10, 10): lines of 15 pixels, 10 of them visible.
class TextViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(300, 200);
        view = std::make_unique<TextView>(panel.get());
        view->SetRect({10, 159, 10, 169});
        view->SetFocusable(true);
        ASSERT_EQ(view->LineHeight(), 15);
        ASSERT_EQ(view->VisibleLines(), 10u);
    }
    void TearDown() override {
        view.reset();
        panel.reset();
        UiTest::TearDown();
    }
    void Paint() {
        // Pending messages go first; the forced redraw then paints the view whole, whatever was
        // asked for before.
        DispatchPostedMessages(PostedDelivery::All);
        view->Invalidate();
        view->RedrawNow();
    }
    // The rows of the view (local) that hold text ink.
    std::vector<int32_t> InkRows() {
        // The rows come out in ascending order, each at most once, so front() is the top of the
        // ink and back() its bottom. The columns scanned, 2 to 119, keep clear of the border and
        // of the bar, which starts at 129.
        std::vector<int32_t> rows;
        for (int32_t y = 0; y < 160; ++y)
            for (int32_t x = 2; x < 120; ++x)
                if (Pixel(*panel, 10 + x, 10 + y) == Shade(Palette::Text)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }

    std::unique_ptr<Panel> panel;
    std::unique_ptr<TextView> view;
};

struct KeyStep {
    int32_t key;
    int32_t qualifiers;
    // The line expected at the top after this key; each step goes on from where the one before it
    // ended.
    uint32_t first;
};

struct ScrollCase {
    const char* name;
    int lines;
    std::vector<KeyStep> steps;
};

TEST_F(TextViewTest, UpAndDownScrollByLinesWithinTheText) {
    // A text that fits still scrolls until its last line is at the top: index 2 of three lines. A
    // longer one stops with its last page in view, at 30 - 10 = 20.
    const ScrollCase cases[] = {
        {"three lines that fit",
         3,
         {{kKeyDown, 0, 1}, {kKeyDown, 0, 2}, {kKeyDown, 0, 2}, {kKeyUp, 0, 1}, {kKeyUp, 0, 0}, {kKeyUp, 0, 0}}},
        {"thirty lines, ten visible",
         30,
         {{kKeyDown, 0, 1},
          {kKeyDown, kQualifierControl, 20},
          {kKeyDown, 0, 20},
          {kKeyUp, 0, 19},
          {kKeyUp, kQualifierControl, 0}}},
    };
    for (const ScrollCase& c : cases) {
        TextView fresh(panel.get());
        fresh.SetRect({10, 159, 10, 169});
        fresh.AppendText(Numbered(c.lines).c_str());
        fresh.SetFocus();
        ASSERT_EQ(fresh.LineCount(), static_cast<uint32_t>(c.lines)) << c.name;
        for (const KeyStep& step : c.steps) {
            Key(*panel, step.key, step.qualifiers);
            EXPECT_EQ(fresh.FirstVisibleLine(), step.first) << c.name << " key " << step.key;
            // With ten lines or fewer the bar has nothing to follow, so its position is compared
            // for the longer text only.
            if (c.lines > 10) {
                EXPECT_EQ(fresh.Bar()->Position(), static_cast<int32_t>(step.first)) << c.name;
            }
        }
    }
}

TEST_F(TextViewTest, ScrollBarAppearsOnlyForATextLongerThanTheBox) {
    view->AppendText(Numbered(3).c_str());
    Paint();
    EXPECT_TRUE(view->Bar()->IsHidden());
    EXPECT_GE(InkRows().front(), 2) << "the first line inside the border";
    EXPECT_EQ(Pixel(*panel, 10 + 149, 50), Shade(kPaletteLightEdge)) << "the border spans the whole view";

    view->AppendText(("\n" + Numbered(27)).c_str());
    Paint();
    EXPECT_FALSE(view->Bar()->IsHidden());
    EXPECT_EQ(view->Bar()->GetRect(), (Rect{129, 149, 0, 159}));
    EXPECT_EQ(Pixel(*panel, 10 + 128, 50), Shade(kPaletteLightEdge)) << "the border stops at the bar";
    // The maximum is the index of the last line, not the last position the down key reaches.
    EXPECT_EQ(view->Bar()->Maximum(), 29);
    EXPECT_EQ(view->Bar()->Page(), 10);
}

// Beside the bar the limit is 150 - 25 = 125 pixels and the 21 characters "a" (126 pixels)
// break; the two lines fit, so the text is wrapped again over the full width (146), where
// it breaks at the blank instead.
TEST_F(TextViewTest, TextThatFitsIsWrappedOverTheFullWidth) {
    view->AppendText("aaaaaaaaaaaaaaaaaaaaa bbb");
    // Even over the full width the 25 characters need 150 pixels and only 146 are there, so a
    // second line remains.
    EXPECT_EQ(view->LineCount(), 2u);
    EXPECT_EQ(view->Line(0), "aaaaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(view->Line(1), " bbb");
}

TEST_F(TextViewTest, LinesAreDrawnFromTheFirstVisibleOneAndStopAboveTheBorder) {
    view->AppendText(Numbered(30).c_str());
    // ScrollTo goes past 20, where the down key stops, leaving just two lines to draw.
    view->ScrollTo(28);
    Paint();
    const std::vector<int32_t> rows = InkRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.back(), 2 + 2 * 15) << "only lines 29 and 30";
    view->ScrollTo(0);
    Paint();
    // Text starts at local row 2, so the tenth line covers rows 137 to 151 and the last ink must
    // fall among them.
    EXPECT_LT(InkRows().back(), 2 + 10 * 15) << "ten lines, none touching the bottom border";
    EXPECT_GE(InkRows().back(), 2 + 9 * 15);
}

TEST_F(TextViewTest, BoxLowerThanItsBorderShowsNoLines) {
    view->Resize(150, 3);
    EXPECT_EQ(view->VisibleLines(), 0u);
    view->AppendText(Numbered(3).c_str());
    view->SetFocus();
    Key(*panel, kKeyDown, kQualifierControl);
    // With no visible lines, the line count less the page would give 3, one past the last index.
    EXPECT_EQ(view->FirstVisibleLine(), 2u) << "the last line, never past it";
}

TEST_F(TextViewTest, ScrollBarMovesTheText) {
    view->AppendText(Numbered(30).c_str());
    Press(*panel, 10 + 140, 10 + 155);  // the bar's down arrow
    Release(*panel, 10 + 140, 10 + 155);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(view->FirstVisibleLine(), 1u);
}

}  // namespace
