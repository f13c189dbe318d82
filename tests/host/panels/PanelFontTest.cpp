/*
 * Measures and draws text with the panel font, judges the result by the pixels it leaves, and
 * checks the colour table and colour packing. The drawing tests get the font from LoadFont, draw
 * on a blank PanelImage and reduce the outcome to one rectangle with InkBox, so they depend on
 * where the ink lies and not on exact letter shapes. These tests need a font that Locate can find;
 * the error and palette tests do not.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/panels/PanelFont.h"
#include "host/panels/PanelImage.h"
#include "host/panels/PanelPalette.h"

namespace {

constexpr uint32_t kInk = 0xFFFFFF;

std::unique_ptr<PanelFont> LoadFont() {
    std::string error;
    std::unique_ptr<PanelFont> font = PanelFont::Load(PanelFont::Locate(), error);
    EXPECT_TRUE(font) << error;
    return font;
}

// The bounding box of the ink in the image; empty when there is none.
PanelRect InkBox(const PanelImage& image) {
    // The start values lie beyond the opposite edges, so the first ink pixel replaces all four,
    // and right stays -1 only when no pixel matched.
    int32_t left = image.Width(), top = image.Height(), right = -1, bottom = -1;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            if (image.At(x, y) == kInk) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST(PanelFont, FixedWidthGivesExactWidths) {
    std::unique_ptr<PanelFont> font = LoadFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Height(), 13);
    // Each character cell is 6 wide: "Hello" gives 5 * 6 = 30, and the single byte \xE9 counts
    // like a letter. Newline and tab add nothing, which leaves 2 * 6 = 12 for "a\nb\t".
    struct Case {
        const char* text;
        int32_t width;
    } cases[] = {{"", 0}, {"W", 6}, {"Hello", 30}, {"caf\xE9", 24}, {"a\nb\t", 12}, {nullptr, 0}};
    for (const Case& c : cases) EXPECT_EQ(font->TextWidth(c.text), c.width) << (c.text ? c.text : "null");
}

TEST(PanelFont, TextHangsFromItsTopLeftCorner) {
    std::unique_ptr<PanelFont> font = LoadFont();
    ASSERT_TRUE(font);
    PanelImage image(40, 30, 0);
    font->Draw(image, "Tg", 10, 5, kInk);
    PanelRect ink = InkBox(image);
    ASSERT_FALSE(ink.IsEmpty());
    // The ink stays inside the two character cells below and right of (10, 5), and the
    // capital reaches up near the cell's top while the descender reaches down near its foot.
    EXPECT_GE(ink.x, 10);
    EXPECT_LE(ink.x + ink.width, 22);
    EXPECT_GE(ink.y, 5);
    EXPECT_LE(ink.y, 5 + 3);
    EXPECT_LE(ink.y + ink.height, 5 + 13);
    EXPECT_GE(ink.y + ink.height, 5 + 11);
}

TEST(PanelFont, DrawingKeepsToTheClipAndTheImage) {
    std::unique_ptr<PanelFont> font = LoadFont();
    ASSERT_TRUE(font);
    PanelImage image(30, 20, 0);
    PanelRect clip{3, 2, 8, 6};
    // Six cells span 36 pixels, so the text runs past the right edge of both the clip and the 30
    // pixel wide image.
    font->Draw(image, "MMMMMM", 0, 0, kInk, clip);
    PanelRect ink = InkBox(image);
    EXPECT_EQ(ink.Intersect(clip), ink);
    // Far outside the image nothing is drawn and nothing overflows.
    PanelImage untouched(30, 20, 0);
    font->Draw(untouched, "MMM", 2147483600, 2147483600, kInk);
    font->Draw(untouched, "MMM", -2147483600, -2147483600, kInk);
    EXPECT_TRUE(InkBox(untouched).IsEmpty());
}

TEST(PanelFont, MissingFontSaysWhatToDo) {
    std::string error;
    EXPECT_FALSE(PanelFont::Load("/nonexistent/font.pcf", error));
    EXPECT_NE(error.find("/nonexistent/font.pcf"), std::string::npos) << error;
    EXPECT_FALSE(PanelFont::Load("", error));
    EXPECT_NE(error.find("xfonts-base"), std::string::npos) << error;
}

TEST(PanelFont, EnvironmentNamesTheFont) {
    setenv("ZD_PANEL_FONT", "/somewhere/else.pcf", 1);
    EXPECT_EQ(PanelFont::Locate(), "/somewhere/else.pcf");
    // LoadFont also goes through Locate, so a variable left set would send later tests in this
    // process to the made-up path.
    unsetenv("ZD_PANEL_FONT");
    EXPECT_FALSE(PanelFont::Locate().empty());
}

TEST(PanelPalette, ShadesTheToolkitDependsOn) {
    EXPECT_NE(PaletteColour(kPaletteBackground), PaletteColour(kPaletteText));
    EXPECT_NE(PaletteColour(kPaletteSelection), PaletteColour(kPaletteBackground));
    EXPECT_NE(PaletteColour(kPaletteLightEdge), PaletteColour(kPaletteDarkEdge));
    // Each button style n = 1..4 has six distinct shades from 4105 + 6n, none of them the
    // black of an unknown code.
    for (int32_t style = 1; style <= 4; ++style) {
        for (int32_t shade = 0; shade < 6; ++shade) {
            int32_t code = 4105 + 6 * style + shade;
            EXPECT_NE(PaletteColour(code), 0u) << code;
            // Comparing with the earlier shades alone still covers each pair once.
            for (int32_t other = 0; other < shade; ++other)
                EXPECT_NE(PaletteColour(code), PaletteColour(4105 + 6 * style + other)) << code;
        }
    }
    // Style 4 ends at 4105 + 24 + 5 = 4134, so 4135 is the first code past the button shades.
    EXPECT_EQ(PaletteColour(4135), 0u);
    EXPECT_EQ(PaletteColour(-1), 0u);
    // Components clamp to a byte before packing: -5 becomes 0x00 and 300 becomes 0xFF.
    EXPECT_EQ(PackRgb(-5, 128, 300), 0x0080FFu);
}

}  // namespace
