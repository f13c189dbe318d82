/*
 * Drives a ColorPicker with simulated clicks, drags and committed field text, then checks its
 * colour components, the notifications its owner recorded and the pixels on the panel. The helpers
 * take picker coordinates and add 10 to reach panel coordinates. Tests settle the panel before
 * counting notifications, so that queued ones are included. Two colour orders meet here: SetColor
 * takes red in the low byte, while pixels read back carry red in bits 16 to 23.
 */
#include "ui/ColorPicker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OwnedWidgetTest.h"
#include "ui/HlsColor.h"

namespace {

// 0x00RRGGBB of the picker's conversion at the given hue, lightness and saturation.
uint32_t Shown(double hue, double lightness, double saturation) {
    // Channels are truncated to a byte, not rounded, as the picker does: 0.5 x 255 = 127.5 gives
    // 127.
    const RgbColor rgb = HlsToRgb(hue, lightness, saturation);
    auto byte = [](double v) { return static_cast<uint32_t>(static_cast<uint8_t>(v * 255)); };
    return byte(rgb.red) << 16 | byte(rgb.green) << 8 | byte(rgb.blue);
}

// A picker at panel (10, 10) inside an owner that records its notifications. At 200 x 150
// the square is v = min(150, (800 - 360) / 5) = 88 px and the bar spans x 92 .. 113.
class ColorPickerTest : public OwnedWidgetTest {
protected:
    ColorPickerTest() : OwnedWidgetTest(500, 240, {10, 489, 10, 229}) {}
    ColorPicker& Make(AlphaField alpha, int32_t width = 200, int32_t height = 150) {
        picker = new ColorPicker(owner.get(), alpha);
        picker->SetRect({0, width - 1, 0, height - 1});
        return *picker;
    }
    void Paint() {
        panel->RequestRedraw();
        Settle();
    }
    void PressAt(int32_t x, int32_t y) { Press(*panel, 10 + x, 10 + y); }
    // The clock moves on 1000 ms after the release, well past the 400 ms within which a second
    // press at the same point would make a double click.
    void ReleaseAt(int32_t x, int32_t y) {
        Release(*panel, 10 + x, 10 + y);
        Advance(1000);
        Settle();
    }
    void ClickAt(int32_t x, int32_t y) {
        PressAt(x, y);
        ReleaseAt(x, y);
    }
    void Enter(int32_t field, const char* text) {
        picker->FieldAt(field)->GetUnitField()->Commit(String(text));
        Settle();
    }
    double Showing(int32_t field) { return picker->FieldAt(field)->GetUnitField()->Value(); }
    size_t Changes() const { return owner->Codes({MsgColorChanged}).size(); }
    uint32_t At(int32_t x, int32_t y) { return Pixel(*panel, 10 + x, 10 + y); }

    ColorPicker* picker = nullptr;
};

TEST_F(ColorPickerTest, PartsAreLaidOutAlongTheRightEdgeBesideTheSquare) {
    ColorPicker& p = Make(AlphaField::Present);
    EXPECT_EQ(p.LabelAt(0)->GetRect(), (Rect{122, 132, 0, 18}));
    EXPECT_EQ(p.FieldAt(0)->GetRect(), (Rect{134, 199, 0, 18}));
    EXPECT_EQ(p.FieldAt(2)->GetRect(), (Rect{134, 199, 40, 58}));
    EXPECT_EQ(p.HlsButton()->GetRect(), (Rect{122, 160, 60, 78}));
    EXPECT_EQ(p.RgbButton()->GetRect(), (Rect{161, 199, 60, 78}));
    EXPECT_EQ(p.AlphaFieldControl()->GetRect(), (Rect{134, 199, 80, 98}));
    EXPECT_EQ(p.Square()->GetRect(), (Rect{0, 87, 0, 87}));
    EXPECT_EQ(p.Bar()->GetRect(), (Rect{92, 113, 0, 87}));
    // At 450 px the width would allow (1800 - 360) / 5 = 288, so the height of 150 decides. The
    // bar starts 4 px after the square and is 150 / 4 = 37 px wide.
    p.SetRect({0, 449, 0, 149});
    EXPECT_EQ(p.Square()->GetRect(), (Rect{0, 149, 0, 149})) << "the height limits it";
    EXPECT_EQ(p.Bar()->GetRect(), (Rect{154, 190, 0, 149}));
}

TEST_F(ColorPickerTest, WithoutAlphaThereIsNoFifthRow) {
    ColorPicker& p = Make(AlphaField::Absent);
    EXPECT_EQ(p.AlphaFieldControl(), nullptr);
    for (MessageNode* child = p.FirstChildNode(); child; child = child->NextSiblingNode())
        EXPECT_LT(static_cast<Control*>(child)->GetRect().top, 80);
    p.SetColor(0x00336699);
    EXPECT_EQ(p.Alpha(), 0);
}

TEST_F(ColorPickerTest, SetColorConvertsSilentlyAndFieldsClampTheHue) {
    ColorPicker& p = Make(AlphaField::Absent);
    // The hue circle starts at blue, with red at 120 and green at 240. Pure blue reads 360, one
    // more than the field can show.
    p.SetColor(0x00FF0000);  // blue
    EXPECT_EQ(p.Hue(), 360);
    EXPECT_EQ(p.Saturation(), 100);
    EXPECT_EQ(p.Lightness(), 50);
    EXPECT_EQ(p.Blue(), 255);
    EXPECT_EQ(Showing(0), 359) << "the hue field's maximum";
    EXPECT_EQ(Showing(1), 50);
    p.SetColor(0x006464C8);  // (200, 100, 100): lightness 58.8 and saturation 47.6, truncated
    EXPECT_EQ(p.Saturation(), 47);
    EXPECT_EQ(p.Lightness(), 58);
    p.SetColor(0x00808080);
    EXPECT_EQ(p.Hue(), 120);
    EXPECT_EQ(p.Saturation(), 0);
    EXPECT_EQ(p.Lightness(), 50);
    // Settling first lets a queued notification arrive, so the zero count proves that SetColor
    // sent none.
    Settle();
    EXPECT_EQ(Changes(), 0u);
}

TEST_F(ColorPickerTest, EnteredChannelsInRgbModeConvertAndEachNotifies) {
    ColorPicker& p = Make(AlphaField::Absent);
    Paint();
    ClickAt(170, 70);  // the RGB toggle
    ASSERT_EQ(p.Mode(), ColorMode::Rgb);
    EXPECT_EQ(p.LabelAt(0)->Text(), "R");
    EXPECT_TRUE(p.RgbButton()->IsPressed());
    EXPECT_FALSE(p.HlsButton()->IsPressed());
    // In RGB mode fields 0 to 2 are red, green and blue. The count of 3 below also shows that the
    // click on the toggle sent no notification.
    Enter(0, "255");
    Enter(1, "0");
    Enter(2, "0");
    EXPECT_EQ(p.Red(), 255);
    EXPECT_EQ(p.Hue(), 120);
    EXPECT_EQ(p.Lightness(), 50);
    EXPECT_EQ(p.Saturation(), 100);
    EXPECT_EQ(Changes(), 3u);
    ClickAt(130, 70);  // back to HLS: the fields show the same colour as H, L, S
    EXPECT_EQ(p.Mode(), ColorMode::Hls);
    EXPECT_EQ(p.LabelAt(2)->Text(), "S");
    EXPECT_EQ(Showing(0), 120);
    EXPECT_EQ(Showing(2), 100);
    // Field 1 is lightness here: at hue 120 and full saturation red is 2 x 0.25 = 0.5, and 127.5
    // truncates to 127.
    Enter(1, "25");
    EXPECT_EQ(p.Red(), 127) << "dark red";
    EXPECT_EQ(p.Green(), 0);
}

TEST_F(ColorPickerTest, AlphaFieldChangesOnlyTheAlpha) {
    ColorPicker& p = Make(AlphaField::Present);
    p.SetColor(0x00112233);
    p.AlphaFieldControl()->GetUnitField()->Commit(String("128"));
    Settle();
    EXPECT_EQ(p.Alpha(), 128);
    EXPECT_EQ(p.Red(), 0x33);
    EXPECT_EQ(Changes(), 1u);
    p.SetAlpha(7);
    EXPECT_EQ(p.AlphaFieldControl()->GetUnitField()->Value(), 7);
}

// The bar's 88 rows run from lightness 1 down: the top row gives 100, the bottom 100 / 88.
TEST_F(ColorPickerTest, PressInTheBarPicksTheLightness) {
    ColorPicker& p = Make(AlphaField::Absent);
    Paint();
    ClickAt(100, 0);
    EXPECT_EQ(p.Lightness(), 100);
    EXPECT_EQ(Showing(1), 100);
    EXPECT_EQ(p.Red(), 255);
    // Row 87 gives 1 - 87 / 88 = 0.011, which reads as 1, so the bottom of the bar does not reach
    // 0.
    ClickAt(100, 87);
    EXPECT_EQ(p.Lightness(), 1);
    EXPECT_EQ(Changes(), 2u);
    Paint();
    // The marks sit in row trunc((1 - 0.01) x 85) + 1 of both strips.
    EXPECT_EQ(At(92 + 1, 85), 0xFFFFFFu);
    EXPECT_EQ(At(92 + 20, 85), 0xFFFFFFu);
    EXPECT_EQ(At(92 + 1, 1), Shade(Palette::Background));

    PressAt(100, 40);
    Move(*panel, 10 + 100, 10 - 20);  // dragged above the bar: held to its top
    EXPECT_EQ(p.Lightness(), 100);
    ReleaseAt(100, -20);
}

// (44, 22) in the 88-px square: hue 44 / 88 x 360 = 180, saturation 1 - 22 / 88 = 0.75.
TEST_F(ColorPickerTest, PressAndDragInTheSquarePickHueAndSaturationUntilTheRelease) {
    ColorPicker& p = Make(AlphaField::Absent);
    Paint();
    ClickAt(100, 44);  // lightness 0.5
    ASSERT_EQ(p.Lightness(), 50);
    PressAt(44, 22);
    EXPECT_EQ(p.Hue(), 180);
    EXPECT_EQ(p.Saturation(), 75);
    // With lightness 0.5 and saturation 0.75 the channels lie between 0.125 and 0.875, which
    // truncate to 31 and 223. Hue 180 is halfway from red to green, hence yellow.
    EXPECT_EQ(p.Red(), 223);
    EXPECT_EQ(p.Green(), 223);
    EXPECT_EQ(p.Blue(), 31);
    EXPECT_EQ(Showing(0), 180);
    EXPECT_EQ(Showing(2), 75);
    EXPECT_EQ(At(44, 19), 0u) << "the cross-hair";
    EXPECT_EQ(At(47, 22), 0u);
    // The position is held to column 87 and row 0: 87 / 88 x 360 = 355.9, so the right edge gives
    // 355 and not 360.
    Move(*panel, 10 + 300, 10 - 20);  // held to the top right corner
    EXPECT_EQ(p.Hue(), 355);
    EXPECT_EQ(p.Saturation(), 100);
    // Painting spreads hues 0 to 359 over the 86 pixels inside the border, while picking divides
    // by 88. Column 44 is therefore inner column 43, and row 19 inner row 18.
    EXPECT_EQ(At(44, 19), Shown(43 * 359.0 / 86, 0.5, 1 - 18 / 86.0)) << "the old cross-hair painted back";
    ReleaseAt(300, -20);
    const size_t changes = Changes();
    // One change each from the click in the bar, the press and the drag; the release adds none.
    EXPECT_EQ(changes, 3u);
    Move(*panel, 10 + 20, 10 + 60);
    EXPECT_EQ(p.Hue(), 355) << "moves after the release change nothing";
    EXPECT_EQ(Changes(), changes);
}

TEST_F(ColorPickerTest, SquareShowsTheGradientAndTheBarTheLightness) {
    ColorPicker& p = Make(AlphaField::Absent);
    p.SetColor(0x000000FF);  // red: hue 120, lightness 50, saturation 100
    Paint();
    EXPECT_EQ(At(1, 1), Shown(0, 0.5, 1)) << "hue 0 and full saturation";
    EXPECT_EQ(At(86, 1), Shown(85 * 359.0 / 86, 0.5, 1));
    EXPECT_EQ(At(30, 60), Shown(29 * 359.0 / 86, 0.5, 1 - 59 / 86.0));
    // The cross-hair at (87 x 120 / 360, 0): only its lower arm shows.
    EXPECT_EQ(At(29, 2), 0u);
    EXPECT_EQ(At(29, 3), 0u);
    // The bar for hue 120 at saturation 1: white at the top, red in the middle row.
    EXPECT_EQ(At(92 + 10, 1), 0xFFFFFFu);
    EXPECT_EQ(At(92 + 10, 44), Shown(120, 0.5, 1));
    EXPECT_EQ(At(92 + 10, 44), 0xFF0000u);
}

TEST_F(ColorPickerTest, PickerTooNarrowForItsSquareHidesIt) {
    // The side is (4 x width - 360) / 5 in whole numbers: 3 px at 94, 2 at 93 and negative at 80,
    // so the square shows from 3 px on.
    for (int32_t width : {80, 93, 94}) {
        ColorPicker& p = Make(AlphaField::Absent, width, 150);
        Paint();
        ClickAt(1, 1);
        EXPECT_EQ(p.Square()->IsHidden(), width < 94) << width;
        EXPECT_EQ(Changes() > 0, width >= 94) << width;
        // The next round adds another picker to the same owner, so the old one is removed and the
        // recorded notifications are dropped to count from zero again.
        delete picker;
        owner->heard.clear();
    }
}

}  // namespace
