#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/panels/PanelImage.h"

namespace {

constexpr uint32_t kInk = 0x123456;

// The image as rows of '#' (ink) and '.' (anything else), for readable expectations.
std::vector<std::string> Rows(const PanelImage& image) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < image.Height(); ++y) {
        std::string row;
        for (int32_t x = 0; x < image.Width(); ++x) row += image.At(x, y) == kInk ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(PanelImage, FillKeepsToTheImage) {
    PanelImage image(6, 4, 0);
    image.Fill(-2, 2, 4, 10, kInk);
    image.Fill(5, -1, 100, 2, kInk);
    image.Fill(3, 1, 0, 5, kInk);    // empty: nothing
    image.Fill(-9, 0, 2, 4, kInk);   // wholly left of the image
    image.Fill(8, 0, 2, 4, kInk);    // wholly right of it
    EXPECT_EQ(Rows(image), (std::vector<std::string>{".....#", "......", "##....", "##...."}));
}

TEST(PanelImage, LineIncludesBothEndPoints) {
    PanelImage image(6, 4, 0);
    image.Line(0, 0, 5, 2, kInk);
    image.Line(5, 3, 5, 3, kInk);
    EXPECT_EQ(Rows(image), (std::vector<std::string>{"##....", "..##..", "....##", ".....#"}));
}

// A clipped line must hit exactly the pixels that the same line hits when it is drawn whole
// on an image large enough to hold it, for every direction and far outside.
TEST(PanelImage, ClippedLineMatchesTheWholeLine) {
    struct Case {
        int32_t x0, y0, x1, y1;
    } cases[] = {{-7, -3, 12, 9}, {12, 9, -7, -3}, {-4, 15, 8, -20}, {3, -30, 4, 40},
                 {-100000, 2, 100000, 3}, {-5, -5, -1, 20}, {9, 1, 30, 8}, {-3, 12, 12, -3}};
    for (const Case& c : cases) {
        PanelImage clipped(10, 10, 0);
        clipped.Line(c.x0, c.y0, c.x1, c.y1, kInk);
        int32_t left = std::min({c.x0, c.x1, 0});
        int32_t top = std::min({c.y0, c.y1, 0});
        int32_t right = std::max({c.x0, c.x1, 9});
        int32_t bottom = std::max({c.y0, c.y1, 9});
        PanelImage whole(right - left + 1, bottom - top + 1, 0);
        whole.Line(c.x0 - left, c.y0 - top, c.x1 - left, c.y1 - top, kInk);
        PanelImage window(10, 10, 0);
        window.Copy(whole, left, top);
        EXPECT_EQ(Rows(clipped), Rows(window)) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
    }
}

TEST(PanelImage, BottomUpRgbaLandsTopDown) {
    // Two rows of two pixels, bottom row first as OpenGL reads them.
    std::vector<uint8_t> rgba = {1, 2, 3, 255, 4, 5, 6, 255,   // bottom row
                                 7, 8, 9, 255, 10, 11, 12, 255};  // top row
    PanelImage image(3, 3, 0);
    image.CopyBottomUpRgba(rgba, 2, 2, 1, 1);
    EXPECT_EQ(image.At(1, 1), 0x070809u);
    EXPECT_EQ(image.At(2, 1), 0x0A0B0Cu);
    EXPECT_EQ(image.At(1, 2), 0x010203u);
    EXPECT_EQ(image.At(2, 2), 0x040506u);
    EXPECT_EQ(image.At(0, 0), 0u);
}

TEST(PanelImage, ResizeKeepsTheTopLeftAndFillsTheRest) {
    PanelImage image(2, 2, kInk);
    image.Resize(3, 1, 0);
    EXPECT_EQ(Rows(image), (std::vector<std::string>{"##."}));
    image.Resize(0, 5, 0);
    EXPECT_EQ(image.Pixels().size(), 0u);
}

}  // namespace
