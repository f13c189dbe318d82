/*
 * Tests how a label button paints its face, label and second text by reading panel pixels back
 * after a forced repaint. Palette shades serve as markers: InkBox finds the extent of everything
 * drawn in one shade, and the tests compare these extents with each other and with the label box.
 * That works only for shades which nothing else on the painted button shares.
 */
#include "ui/LabelButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "host/panels/PanelPalette.h"

namespace {

// A 40 x 20 button at panel (20, 20), inside a parent at panel (10, 10).
class LabelButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(200, 100);
        parent = std::make_unique<Control>(panel.get());
        parent->SetRect({10, 109, 10, 59});
        button = new LabelButton(parent.get());
        button->SetRect({10, 49, 10, 29});
    }
    void TearDown() override {
        parent.reset();
        panel.reset();
        UiTest::TearDown();
    }

    void Paint() {
        button->Invalidate();
        button->RedrawNow();
    }
    uint32_t At(int32_t x, int32_t y) { return Pixel(*panel, 20 + x, 20 + y); }
    // The bounding box of the button's pixels in a shade (left > right when there are none).
    Rect InkBox(uint32_t shade) {
        // The box starts inside out, so that the first match sets all four edges: a hit at (7, 4)
        // gives 7, 7, 4, 4.
        Rect box{40, -1, 20, -1};
        for (int32_t y = 0; y < 20; ++y) {
            for (int32_t x = 0; x < 40; ++x) {
                if (At(x, y) != shade) continue;
                box = {std::min(box.left, x), std::max(box.right, x), std::min(box.top, y), std::max(box.bottom, y)};
            }
        }
        return box;
    }

    std::unique_ptr<Panel> panel;
    std::unique_ptr<Control> parent;
    LabelButton* button = nullptr;
};

struct FaceCase {
    const char* name;
    bool pressed;
    bool focused;
    Point at;
    int32_t shade;  // a base offset of style 2, or a palette code from 4096 up
};

TEST_F(LabelButtonTest, StyledFaceIsDrawnInTheSixShadesOfItsStyle) {
    // Offsets from the base as these tests use them: 0 dark edge, 1 disabled label, 2 face, 3 that
    // label's shadow, 4 light edge, 5 pressed face.
    const int32_t base = Palette::ButtonStyleBase(2);
    const FaceCase cases[] = {
        {"frame", false, false, {0, 0}, Palette::Text},
        {"frame with the focus", false, true, {0, 19}, Palette::DimText},
        {"face", false, false, {20, 10}, base + 2},
        {"light left edge", false, false, {1, 10}, base + 4},
        {"light top edge", false, false, {20, 1}, base + 4},
        {"dark right edge", false, false, {38, 10}, base + 0},
        {"dark bottom edge", false, false, {20, 18}, base + 0},
        {"pressed face", true, false, {20, 10}, base + 5},
        {"pressed: face at the rim", true, false, {1, 10}, base + 2},
        {"pressed: no dark edge", true, false, {38, 10}, base + 2},
    };
    button->SetStyle(2);
    for (const FaceCase& c : cases) {
        button->SetPressed(c.pressed);
        // The focus stays from one case to the next, so the cases without it must take it away.
        if (c.focused) button->SetFocus();
        else Control::KillFocus();
        Paint();
        EXPECT_EQ(At(c.at.x, c.at.y), Shade(c.shade)) << c.name;
    }
}

TEST_F(LabelButtonTest, LabelIsAlignedInsideTheLabelBox) {
    EXPECT_EQ(button->LabelBox(), (Rect{6, 33, 0, 19}));
    button->SetLabel("ab");
    // The box is 28 wide. A text 12 wide, say, would leave 16 spare, moving the ink by 8 when
    // centred and by 16 at the right. Measuring from the left-aligned ink cancels any blank
    // columns in the first glyph.
    const int32_t spare = button->LabelBox().Width() - button->TextWidth("ab");
    const uint32_t ink = Shade(Palette::Text);
    button->SetLabelAlign(TextAlign::Left);
    Paint();
    const Rect left = InkBox(ink);
    // An empty box has left 40, which would pass the next check by itself.
    ASSERT_LE(left.left, left.right) << "the label was drawn";
    EXPECT_GE(left.left, 6);

    button->SetLabelAlign(TextAlign::Centre);
    Paint();
    EXPECT_EQ(InkBox(ink).left - left.left, spare / 2);
    button->SetLabelAlign(TextAlign::Right);
    Paint();
    EXPECT_EQ(InkBox(ink).left - left.left, spare);
    EXPECT_EQ(InkBox(ink).top, left.top);
}

struct DisabledCase {
    int16_t style;
    int32_t label;
    int32_t shadow;
};

TEST_F(LabelButtonTest, DisabledLabelIsEmbossedWithAShadowOnePixelRightAndDown) {
    const int32_t base = Palette::ButtonStyleBase(2);
    const DisabledCase cases[] = {
        {0, Palette::FocusFrame, Palette::HighlightText},
        {2, base + 1, base + 3},
    };
    button->SetLabel("ab");
    button->SetEnabled(0);
    for (const DisabledCase& c : cases) {
        button->SetStyle(c.style);
        Paint();
        const Rect label = InkBox(Shade(c.label));
        const Rect shadow = InkBox(Shade(c.shadow));
        ASSERT_LE(label.left, label.right) << "style " << c.style;
        // Only the right and bottom edges are compared: there the shadow sticks out by one pixel,
        // while elsewhere label and shadow may cover each other.
        EXPECT_EQ(shadow.right, label.right + 1) << "style " << c.style;
        EXPECT_EQ(shadow.bottom, label.bottom + 1) << "style " << c.style;
        if (c.style == 0) {
            // InkBox leaves left at 40 when it finds nothing.
            EXPECT_GT(InkBox(Shade(Palette::Text)).left, 39) << "no enabled label";
        }
    }
}

// Embossed or not, a disabled styled label must still read against its face.
TEST_F(LabelButtonTest, DisabledStyledLabelsReadAgainstTheirFaces) {
    button->SetLabel("ab");
    button->SetEnabled(0);
    for (int16_t style = 1; style <= 4; ++style) {
        const int32_t base = Palette::ButtonStyleBase(style);
        button->SetStyle(style);
        Paint();
        // This pixel lies inside the edges and left of the label box, which starts at 6, so the
        // label does not reach it.
        const uint32_t face = At(3, 17);
        ASSERT_EQ(face, Shade(base + 2)) << "style " << style;
        // Finding the shade on the button first shows that the contrast below is that of a label
        // really drawn.
        const Rect label = InkBox(Shade(base + 1));
        ASSERT_LE(label.left, label.right) << "style " << style;
        EXPECT_GE(ContrastRatio(Shade(base + 1), face), 4.5) << "style " << style;
    }
}

TEST_F(LabelButtonTest, SecondTextIsDrawnRightAlignedInItsOwnShade) {
    button->SetSecondText("x");
    Paint();
    const Rect second = InkBox(Shade(Palette::LightLine));
    ASSERT_LE(second.left, second.right);
    // A right-aligned text of width w starts at 33 - w + 1: with a width of 6 it would fill
    // columns 28 to 33.
    EXPECT_GT(second.left, 33 - button->TextWidth("x"));
    EXPECT_LE(second.right, 33);
}

}  // namespace
