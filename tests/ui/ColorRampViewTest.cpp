#include "ui/ColorRampView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace {

constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kMarginGrey = 0x7F7F7F;

// A linear envelope through the keys {time, values}.
std::unique_ptr<Envelope> Linear(uint32_t channels, double minimum, double maximum,
                                 const std::vector<std::pair<double, std::vector<double>>>& keys) {
    auto envelope = std::make_unique<Envelope>(channels, minimum, maximum, 1.0);
    for (const auto& [time, values] : keys) {
        auto key = std::make_unique<EnvelopeKey>(channels);
        key->time = time;
        key->values = values;
        key->spline = 0;
        envelope->InsertKey(std::move(key));
    }
    return envelope;
}

// Red from 0 to 250, green 100, blue from 200 to 0, over 0 .. 5 s.
std::unique_ptr<Envelope> Ramp() { return Linear(3, 0, 255, {{0, {0, 100, 200}}, {5, {250, 100, 0}}}); }

// A 100 x 40 view at panel (10, 10): column x shows the time (x - 1) / 20.
class ColorRampViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(200, 100);
    }
    void TearDown() override {
        view.reset();
        panel.reset();
        UiTest::TearDown();
    }
    void Make(KeyMarks marks, int32_t height = 40) {
        view = std::make_unique<ColorRampView>(panel.get(), marks);
        view->SetRect({10, 109, 10, 9 + height});
    }
    void Paint() {
        view->Invalidate();
        view->RedrawNow();
    }
    uint32_t At(int32_t x, int32_t y) { return Pixel(*panel, 10 + x, 10 + y); }
    // The colour 0x00RRGGBB within one step of each channel.
    static bool Near(uint32_t pixel, int32_t red, int32_t green, int32_t blue) {
        return std::abs(static_cast<int32_t>(pixel >> 16 & 0xFF) - red) <= 1 &&
               std::abs(static_cast<int32_t>(pixel >> 8 & 0xFF) - green) <= 1 &&
               std::abs(static_cast<int32_t>(pixel & 0xFF) - blue) <= 1;
    }

    std::unique_ptr<Panel> panel;
    std::unique_ptr<ColorRampView> view;
};

TEST_F(ColorRampViewTest, OpaqueRampShowsTheColourInBothHalves) {
    auto colour = Ramp();
    Make(KeyMarks::Hidden);
    view->SetEnvelopes(colour.get(), nullptr);
    Paint();
    for (int32_t x : {1, 21, 41, 81}) {
        const double t = (x - 1) / 20.0;
        const int32_t red = static_cast<int32_t>(50 * t);
        const int32_t blue = static_cast<int32_t>(200 - 40 * t);
        for (int32_t y : {1, 19, 20, 30, 38}) EXPECT_TRUE(Near(At(x, y), red, 100, blue)) << x << "," << y;
    }
}

TEST_F(ColorRampViewTest, WithoutEnvelopesEveryColumnIsBlack) {
    Make(KeyMarks::Hidden);
    Paint();
    for (int32_t x : {1, 50, 97})
        for (int32_t y : {1, 25, 35}) EXPECT_EQ(At(x, y), 0u) << x << "," << y;
}

// Full transparency shows the greys 62 and 188 whatever the colour, swapping every 10
// columns (period 20, bands of 10 rows).
TEST_F(ColorRampViewTest, FullTransparencyShowsTheGreyCheckerboard) {
    auto colour = Ramp();
    auto transparency = Linear(1, 0, 255, {{0, {255}}});
    Make(KeyMarks::Hidden);
    view->SetEnvelopes(colour.get(), transparency.get());
    Paint();
    const uint32_t dark = 0x3E3E3E;
    const uint32_t light = 0xBCBCBC;
    EXPECT_EQ(At(5, 22), dark);
    EXPECT_EQ(At(5, 35), light);
    EXPECT_EQ(At(15, 22), light);
    EXPECT_EQ(At(15, 35), dark);
    EXPECT_EQ(At(25, 29), dark);
    EXPECT_EQ(At(25, 30), light);
    EXPECT_TRUE(Near(At(5, 10), 10, 100, 192)) << "the upper half keeps the colour";
}

TEST_F(ColorRampViewTest, ChannelsOutsideTheByteRangeAreClamped) {
    auto colour = Linear(3, -1000, 1000, {{0, {300, -20, 256}}});
    Make(KeyMarks::Hidden);
    view->SetEnvelopes(colour.get(), nullptr);
    Paint();
    EXPECT_EQ(At(10, 10), 0xFF00FFu);
}

TEST_F(ColorRampViewTest, EnvelopeTimeOffsetAppliesOnce) {
    auto colour = Ramp();
    colour->timeOffset = 1.0;
    Make(KeyMarks::Shown);
    view->SetEnvelopes(colour.get(), nullptr);
    Paint();
    // Column 21 shows t = 1 s: the envelope at 2 s, red 100.
    EXPECT_TRUE(Near(At(21, 10), 100, 100, 120));
}

// Key marks: colour keys at 0, 2.5 (selected) and 5 s map to columns 1, 50 and 99 over 98
// columns, the last kept off the border at 98; transparency keys at 1 (selected) and 4 s to
// 20 and 80 over 100.
TEST_F(ColorRampViewTest, KeysAreTickedAndTheSelectedOneIsATriangle) {
    auto colour = Linear(3, 0, 255, {{0, {0, 0, 0}}, {2.5, {0, 0, 0}}, {5, {0, 0, 0}}});
    auto transparency = Linear(1, 0, 255, {{1, {0}}, {4, {0}}});
    Make(KeyMarks::Shown);
    view->SetEnvelopes(colour.get(), transparency.get());
    view->SetSelectedKey(colour->Keys()[1].get());
    Paint();
    EXPECT_EQ(Mask(*panel, {10 + 45, 10 + 55, 10 + 1, 10 + 4}, kBlue),
              (std::vector<std::string>{"..#######..", "...#####...", "....###....", ".....#....."}));
    EXPECT_EQ(At(1, 2), 0u) << "a tick";
    EXPECT_EQ(At(2, 2), kMarginGrey);
    EXPECT_EQ(At(98, 3), 0u);
    EXPECT_EQ(At(80, 36), 0u);
    EXPECT_EQ(At(20, 36), 0u) << "not selected: a tick";
    view->SetSelectedKey(transparency->Keys()[0].get());
    Paint();
    EXPECT_EQ(Mask(*panel, {10 + 15, 10 + 25, 10 + 35, 10 + 38}, kBlue),
              (std::vector<std::string>{".....#.....", "....###....", "...#####...", "..#######.."}));
    EXPECT_EQ(At(50, 2), 0u) << "the colour key is a tick again";
}

// The strip fills every column inside the border, and keys at either end of the range are
// marked on the first and last inner columns, never on the border; a selected key there has
// its triangle cut at the border.
TEST_F(ColorRampViewTest, StripAndMarksFillTheInsideAndLeaveTheBorder) {
    auto colour = Linear(3, 0, 255, {{0, {250, 0, 0}}, {5, {250, 0, 0}}});
    auto transparency = Linear(1, 0, 255, {{0, {0}}, {5, {0}}});
    Make(KeyMarks::Shown);
    view->SetEnvelopes(colour.get(), transparency.get());
    Paint();
    const uint32_t red = 0xFA0000;
    for (int32_t x : {1, 50, 98}) EXPECT_EQ(At(x, 10), red) << "column " << x;
    const uint32_t leftBorder = At(0, 10), rightBorder = At(99, 10);
    EXPECT_NE(leftBorder, red);
    EXPECT_NE(rightBorder, red);
    for (int32_t x : {1, 98}) {
        EXPECT_EQ(At(x, 2), 0u) << "a colour tick on column " << x;
        EXPECT_EQ(At(x, 37), 0u) << "a transparency tick on column " << x;
    }
    view->SetSelectedKey(colour->Keys()[1].get());
    Paint();
    EXPECT_EQ(At(98, 1), kBlue);
    EXPECT_EQ(At(99, 1), rightBorder) << "the triangle stops at the border";
    for (int32_t y : {2, 37}) {
        EXPECT_EQ(At(0, y), leftBorder) << y;
        EXPECT_EQ(At(99, y), rightBorder) << y;
    }
}

TEST_F(ColorRampViewTest, ViewTooLowForACheckerboardStillDraws) {
    auto colour = Ramp();
    auto transparency = Linear(1, 0, 255, {{0, {128}}});
    Make(KeyMarks::Shown, 10);  // half = margin: the period is 0
    view->SetEnvelopes(colour.get(), transparency.get());
    Paint();
    EXPECT_EQ(At(10, 2), kMarginGrey);
    view->SetRange(2, 2);
    Paint();
    EXPECT_EQ(At(10, 2), kMarginGrey) << "an empty range: no marks, no division by it";
}

}  // namespace
