/*
 * Draws on a Probe canvas whose clip box is smaller than the canvas, then reads the panel's pixels
 * back to see which were set. The margin between the clip box and the canvas edge shows whether a
 * call cuts a shape, drops it whole or ignores the box, and the drawing calls differ in this.
 * Drawing goes straight to the panel without a repaint, so a check can follow its call directly.
 * The last test needs no panel and checks the contrast between the palette's text and background
 * colours.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Probe.h"
#include "UiTestSupport.h"
#include "host/panels/PanelPalette.h"
#include "ui/Control.h"
#include "ui/Palette.h"

namespace {

// A 100 x 50 canvas at panel (10, 10) with the clip box {5, 44, 5, 34}: local (x, y) is
// panel (x + 10, y + 10). Every case draws onto the untouched background.
class ControlDrawingTest : public UiTest {
protected:
    // The base SetUp comes first because the panel needs it, and the canvas needs the panel.
    // TearDown releases them in reverse by hand, because members would otherwise live until the
    // fixture is destroyed, after the base TearDown.
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(200, 100);
        // Rect is spelled out because make_unique cannot deduce a type from a braced list.
        canvas = std::make_unique<Probe>("canvas", log, panel.get(), Rect{10, 109, 10, 59});
        canvas->SetClipBox(kClip);
    }
    void TearDown() override {
        canvas.reset();
        panel.reset();
        UiTest::TearDown();
    }

    // The canvas area as rows of '#' (the shade) and '.' (anything else).
    std::vector<std::string> Drawn(const Rect& local, uint32_t shade) {
        return Mask(*panel, canvas->LocalToPanel(local), shade);
    }
    uint32_t At(int32_t x, int32_t y) { return Pixel(*panel, x + 10, y + 10); }
    // Whether anything but the background was drawn in a local area.
    bool Touched(const Rect& local) {
        // The edges are inclusive. Something drawn in the background shade itself would go
        // unnoticed, so the cases draw in other colours.
        const uint32_t background = Shade(Palette::Background);
        for (int32_t y = local.top; y <= local.bottom; ++y)
            for (int32_t x = local.left; x <= local.right; ++x)
                if (At(x, y) != background) return true;
        return false;
    }

    static constexpr Rect kClip{5, 44, 5, 34};
    Log log;
    std::unique_ptr<Panel> panel;
    std::unique_ptr<Probe> canvas;
};

TEST_F(ControlDrawingTest, FillsKeepToTheClipBox) {
    // The fill is cut to x 5 .. 7 and y 5 .. 6. The mask starts at (1, 2), so that part appears
    // from column 4 and row 3 of the strings.
    canvas->FillRect({2, 7, 3, 6}, Palette::Text);
    EXPECT_EQ(Drawn({1, 8, 2, 7}, Shade(Palette::Text)), (std::vector<std::string>{
                                                             "........",
                                                             "........",
                                                             "........",
                                                             "....###.",
                                                             "....###.",
                                                             "........",
                                                         }));
    canvas->FillRectRGB({40, 60, 30, 40}, PackRGB(10, 20, 30));
    EXPECT_EQ(At(44, 34), PackRgb(10, 20, 30));
    EXPECT_EQ(At(45, 34), Shade(Palette::Background));

    canvas->FillRect({50, 60, 0, 4}, Palette::Text);
    EXPECT_FALSE(Touched({45, 99, 0, 49})) << "entirely outside: nothing";
}

TEST_F(ControlDrawingTest, PixelsAndLinesNeedTheirPointsInsideTheClipBox) {
    canvas->DrawPixel(5, 5, PackRGB(255, 0, 0));
    canvas->DrawPixel(4, 5, PackRGB(255, 0, 0));
    EXPECT_EQ(At(5, 5), PackRgb(255, 0, 0));
    EXPECT_EQ(At(4, 5), Shade(Palette::Background));

    // DrawLine sets both end points: x 10 .. 20 is 11 pixels.
    canvas->DrawLine(10, 10, 20, 10, Palette::Text);
    canvas->DrawLine(10, 12, 50, 12, Palette::Text);  // ends outside: not drawn at all
    EXPECT_EQ(Drawn({9, 21, 10, 12}, Shade(Palette::Text)),
              (std::vector<std::string>{".###########.", ".............", "............."}));

    canvas->SetClipping(false);
    canvas->DrawPixel(0, 0, PackRGB(0, 0, 255));
    EXPECT_EQ(At(0, 0), PackRgb(0, 0, 255));
}

// The RGB line leaves its end point out, so that lines joined end to start draw each
// pixel once.
TEST_F(ControlDrawingTest, RgbLineStopsBeforeItsEndPoint) {
    const uint32_t green = PackRgb(0, 200, 0);
    // Pixels 10 .. 13 are set and 14 is left out; the diagonal likewise sets three pixels, and a
    // line whose ends coincide sets none.
    canvas->DrawLineRGB(10, 10, 14, 10, PackRGB(0, 200, 0));
    canvas->DrawLineRGB(10, 12, 13, 15, PackRGB(0, 200, 0));
    canvas->DrawLineRGB(20, 20, 20, 20, PackRGB(0, 200, 0));
    EXPECT_EQ(Drawn({10, 14, 10, 15}, green), (std::vector<std::string>{
                                                  "####.",
                                                  ".....",
                                                  "#....",
                                                  ".#...",
                                                  "..#..",
                                                  ".....",
                                              }));
    EXPECT_FALSE(Touched({19, 21, 19, 21}));
}

TEST_F(ControlDrawingTest, TextWiderThanTheClipBoxLosesTrailingCharacters) {
    const char* text = "WWWWWWWWWWWWWWWWWWWW";
    // These conditions give the case its meaning: the text must be wider than the 40-px box, and
    // one line must fit the box's height, because text taller than the box is not drawn.
    ASSERT_GT(canvas->TextWidth(text), kClip.Width());
    const int32_t textHeight = Control::DisplayMetrics().textHeight;
    ASSERT_GT(textHeight, 0);
    ASSERT_LE(textHeight, kClip.Height());

    canvas->DrawText(5, 5, Palette::Text, text);
    EXPECT_TRUE(Touched({5, 44, 5, 34}));
    EXPECT_FALSE(Touched({45, 99, 0, 49})) << "nothing right of the clip box";
    EXPECT_EQ(std::string(text), "WWWWWWWWWWWWWWWWWWWW") << "the caller's text is left alone";
}

TEST_F(ControlDrawingTest, TextThatCannotFitDrawsNothing) {
    const char* text = "WWWWWWWWWWWWWWWWWWWW";
    canvas->DrawText(46, 5, Palette::Text, text);  // starts right of the clip box
    canvas->DrawText(6, 4, Palette::Text, text);   // starts above it
    canvas->DrawText(6, 5, Palette::Text, "");
    EXPECT_FALSE(Touched({0, 99, 0, 49}));

    // The box is now 2 rows high and the text starts on its first row, so the height alone rules
    // it out.
    canvas->SetClipBox({5, 44, 5, 6});  // lower than a line of text
    canvas->DrawText(6, 5, Palette::Text, "W");
    EXPECT_FALSE(Touched({0, 99, 0, 49}));
}

TEST_F(ControlDrawingTest, TextIsNotCutAtTheLeftNorWithClippingOff) {
    // Text starting at x 0 keeps its part left of x 5, unlike a fill, which is cut on that side.
    canvas->DrawText(0, 5, Palette::Text, "W");
    EXPECT_TRUE(Touched({0, 4, 5, 34})) << "left of the clip box";
    canvas->SetClipping(false);
    canvas->DrawText(60, 20, Palette::Text, "WWWW");
    EXPECT_TRUE(Touched({60, 99, 20, 49}));
}

struct LayoutCase {
    ImageLayout layout;
    uint32_t expected;  // 0x00RRGGBB of the bytes 1, 2, 3 (and 4)
};

TEST_F(ControlDrawingTest, ImageLayoutsReadTheirBytesInMemoryOrder) {
    // The letters name the bytes in memory order: ABGR reads 1 as alpha and 4 as red, giving (4,
    // 3, 2). Alpha values as low as 4 and 1 still give the unmixed colours.
    const uint8_t bytes[] = {1, 2, 3, 4};
    const LayoutCase cases[] = {
        {ImageLayout::RGBA, PackRgb(1, 2, 3)}, {ImageLayout::ABGR, PackRgb(4, 3, 2)},
        {ImageLayout::RGB, PackRgb(1, 2, 3)},  {ImageLayout::BGR, PackRgb(3, 2, 1)},
        {ImageLayout::ARGB, PackRgb(2, 3, 4)}, {ImageLayout::BGRA, PackRgb(3, 2, 1)},
    };
    int32_t x = 5;
    for (const LayoutCase& c : cases) {
        canvas->DrawImage({x, x, 5, 5}, bytes, c.layout);
        EXPECT_EQ(At(x, 5), c.expected) << "layout " << static_cast<int>(c.layout);
        ++x;
    }
}

TEST_F(ControlDrawingTest, ImagePixelsSkipTransparencyTheColourKeyAndTheClipBox) {
    // ARGB, 3 x 1: opaque red, transparent, opaque blue.
    const uint8_t argb[] = {255, 255, 0, 0, 0, 0, 255, 0, 9, 0, 0, 255};
    // Alpha works as a switch, not as a blend: 0 leaves the background and 9 draws full blue.
    canvas->DrawImage({5, 7, 5, 5}, argb, ImageLayout::ARGB);
    EXPECT_EQ(At(5, 5), PackRgb(255, 0, 0));
    EXPECT_EQ(At(6, 5), Shade(Palette::Background));
    EXPECT_EQ(At(7, 5), PackRgb(0, 0, 255));

    // RGB, 3 x 1: black (the default key), grey, the key's colour once it is set.
    const uint8_t rgb[] = {0, 0, 0, 50, 50, 50, 7, 8, 9};
    // Three-byte layouts have no alpha, so transparency comes from the colour key, which is black
    // until another is set.
    canvas->DrawImage({5, 7, 7, 7}, rgb, ImageLayout::RGB);
    EXPECT_EQ(At(5, 7), Shade(Palette::Background));
    EXPECT_EQ(At(6, 7), PackRgb(50, 50, 50));
    EXPECT_EQ(At(7, 7), PackRgb(7, 8, 9));
    canvas->SetColourKey(0x01000000u | PackRGB(7, 8, 9));
    canvas->DrawImage({5, 7, 8, 8}, rgb, ImageLayout::RGB);
    // One key holds at a time: setting another makes black drawable again.
    EXPECT_EQ(At(5, 8), PackRgb(0, 0, 0));
    EXPECT_EQ(At(7, 8), Shade(Palette::Background));

    // Local x below the clip box's width (40), local y below its height (30).
    const uint8_t white[] = {255, 255, 255, 255, 255, 255, 255, 255};
    // These limits are counted from local 0, so x 40 is left out although the box itself reaches
    // to 44.
    canvas->DrawImage({39, 40, 29, 29}, white, ImageLayout::RGBA);
    canvas->DrawImage({20, 20, 30, 30}, white, ImageLayout::RGBA);
    EXPECT_EQ(At(39, 29), PackRgb(255, 255, 255));
    EXPECT_EQ(At(40, 29), Shade(Palette::Background));
    EXPECT_EQ(At(20, 30), Shade(Palette::Background));
}

TEST_F(ControlDrawingTest, RgbImageSkipsBlackPixelsAndIsNotClipped) {
    // 3 x 2, rows from the top; the middle of the top row is black.
    const uint8_t pixels[] = {10, 0, 0, 0, 0, 0, 30, 0, 0, 40, 0, 0, 50, 0, 0, 60, 0, 0};
    // The image goes to (0, 0), outside the clip box, which this call does not consult.
    canvas->DrawRGBImage(pixels, 3, 2, 0, 0);
    EXPECT_EQ(At(0, 0), PackRgb(10, 0, 0));
    EXPECT_EQ(At(1, 0), Shade(Palette::Background));
    EXPECT_EQ(At(2, 0), PackRgb(30, 0, 0));
    EXPECT_EQ(At(0, 1), PackRgb(40, 0, 0));
    EXPECT_EQ(At(1, 1), PackRgb(50, 0, 0));
    EXPECT_EQ(At(2, 1), PackRgb(60, 0, 0));
}

TEST_F(ControlDrawingTest, ClipBoxStaysInsideTheControl) {
    // The edges are held to the 100 x 50 control one by one: left -5 becomes 0 and right 200
    // becomes 99, while bottom 20 stays.
    canvas->SetClipBox({-5, 200, -1, 20});
    EXPECT_EQ(canvas->ClipBox(), (Rect{0, 99, 0, 20}));
    canvas->ResetClipBox();
    EXPECT_EQ(canvas->ClipBox(), (Rect{0, 99, 0, 49}));
}

}  // namespace

namespace {

struct ReadingCase {
    const char* use;
    // Palette indexes, which PaletteColour turns into colours for the comparison.
    int32_t text;
    int32_t background;
};

}  // namespace

// Every text colour the toolkit draws with, on the background it draws it on.
TEST(ToolkitPalette, TextReadsAgainstItsBackground) {
    // Entries are shared: EditFace lies under two text colours and EditText is drawn on two
    // backgrounds, so changing one palette colour can fail several rows. In a button style, base +
    // 1 is the disabled text and base + 2 its background.
    const ReadingCase cases[] = {
        {"label", Palette::Text, Palette::Background},
        {"disabled label", Palette::DimText, Palette::Background},
        {"grid header", Palette::DimText, Palette::FocusFrame},
        {"text edit", Palette::EditText, Palette::EditFace},
        {"read-only text edit", Palette::ReadOnlyText, Palette::EditFace},
        {"selected text", Palette::EditText, Palette::Selection},
        {"disabled style 1", Palette::ButtonStyleBase(1) + 1, Palette::ButtonStyleBase(1) + 2},
        {"disabled style 2", Palette::ButtonStyleBase(2) + 1, Palette::ButtonStyleBase(2) + 2},
        {"disabled style 3", Palette::ButtonStyleBase(3) + 1, Palette::ButtonStyleBase(3) + 2},
        {"disabled style 4", Palette::ButtonStyleBase(4) + 1, Palette::ButtonStyleBase(4) + 2},
    };
    for (const ReadingCase& c : cases)
        EXPECT_GE(ContrastRatio(PaletteColour(c.text), PaletteColour(c.background)), 4.5) << c.use;
}
