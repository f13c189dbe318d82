/*
 * Checks the conversion between RGB and HLS in both directions against one table of known colours,
 * then against itself over a grid of RGB values. The table is read from either side, so a change
 * to the hue circle has to be made there once. The last test pins what happens at the edges of the
 * sixths and beyond the ends of the circle.
 */
#include "ui/HlsColor.h"

#include <gtest/gtest.h>

namespace {

constexpr double kTolerance = 1e-12;

// One colour in both models. Pale blue, for example, has the extremes 1 and 0.75: lightness 1.75 /
// 2 = 0.875, saturation 0.25 / (2 - 1.75) = 1.
struct Case {
    const char* name;
    RgbColor rgb;
    HlsColor hls;
};

// Red sits at 120 degrees, green at 240 and blue at 360; greys other than white take 120.
const Case kCases[] = {
    {"red", {1, 0, 0}, {120, 0.5, 1}},         {"green", {0, 1, 0}, {240, 0.5, 1}},
    {"blue", {0, 0, 1}, {360, 0.5, 1}},        {"yellow", {1, 1, 0}, {180, 0.5, 1}},
    {"cyan", {0, 1, 1}, {300, 0.5, 1}},        {"magenta", {1, 0, 1}, {60, 0.5, 1}},
    {"grey", {0.5, 0.5, 0.5}, {120, 0.5, 0}},  {"black", {0, 0, 0}, {120, 0, 0}},
    {"white", {1, 1, 1}, {0, 1, 0}},           {"dark red", {0.5, 0, 0}, {120, 0.25, 1}},
    {"pale blue", {0.75, 0.75, 1}, {360, 0.875, 1}},
};

void ExpectNear(const RgbColor& actual, const RgbColor& expected, const char* name) {
    EXPECT_NEAR(actual.red, expected.red, kTolerance) << name;
    EXPECT_NEAR(actual.green, expected.green, kTolerance) << name;
    EXPECT_NEAR(actual.blue, expected.blue, kTolerance) << name;
}

TEST(HlsColorTest, RgbToHlsPlacesTheHuesOfItsOwnCircle) {
    for (const Case& c : kCases) {
        const HlsColor hls = RgbToHls(c.rgb.red, c.rgb.green, c.rgb.blue);
        EXPECT_NEAR(hls.hue, c.hls.hue, kTolerance) << c.name;
        EXPECT_NEAR(hls.lightness, c.hls.lightness, kTolerance) << c.name;
        EXPECT_NEAR(hls.saturation, c.hls.saturation, kTolerance) << c.name;
    }
}

TEST(HlsColorTest, HlsToRgbGivesTheColoursBack) {
    for (const Case& c : kCases) ExpectNear(HlsToRgb(c.hls.hue, c.hls.lightness, c.hls.saturation), c.rgb, c.name);
    // RgbToHls gives blue as 360, so the table never tries a saturated colour at hue 0.
    ExpectNear(HlsToRgb(0, 0.5, 1), {0, 0, 1}, "blue at 0 as at 360");
}

TEST(HlsColorTest, RoundTripsThroughBothModels) {
    for (double r = 0; r <= 1; r += 0.125)
        for (double g = 0; g <= 1; g += 0.25)
            for (double b = 0.1; b <= 1; b += 0.3) {
                const HlsColor hls = RgbToHls(r, g, b);
                ExpectNear(HlsToRgb(hls.hue, hls.lightness, hls.saturation), {r, g, b}, "round trip");
            }
}

// Each sixth includes its lower bound; hues past either end are not wrapped.
TEST(HlsColorTest, SixthBoundariesAndHuesOutsideTheCircle) {
    ExpectNear(HlsToRgb(60, 0.5, 1), {1, 0, 1}, "60 opens the second sixth");
    ExpectNear(HlsToRgb(300, 0.5, 1), {0, 1, 1}, "300 opens the last sixth");
    // In the last sixth green is (360 - hue) / 60 at this lightness and saturation, so 390 gives
    // -30 / 60 = -0.5.
    ExpectNear(HlsToRgb(390, 0.5, 1), {0, -0.5, 1}, "past 360: the last sixth's ramp goes on");
    ExpectNear(HlsToRgb(-30, 0.5, 1), {-0.5, 0, 1}, "below 0: the first sixth's ramp goes on");
}

}  // namespace
