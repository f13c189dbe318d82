/*
 * Tests which image an icon button shows for its enabled and pressed states, when it covers that
 * image with a stipple, and where alignment puts it. Each solid image has its own colour, so one
 * panel pixel read after a forced repaint tells which image was drawn.
 */
#include "ui/IconButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "UiTestSupport.h"
#include "host/panels/PanelPalette.h"

namespace {

// 2 x 2 images of one colour each, alpha, red, green, blue.
struct SolidImage {
    // The record points into pixels, so it is filled in only once the vector has stopped growing.
    // A copied SolidImage would still point at the first one's bytes.
    explicit SolidImage(uint8_t red, uint8_t green, uint8_t blue) {
        const uint8_t argb[4] = {255, red, green, blue};
        for (int i = 0; i < 16; ++i) pixels.push_back(argb[i % 4]);
        record = {2, 2, pixels.data(), ImageLayout::ARGB};
    }
    std::vector<uint8_t> pixels;
    ImageRecord record;
};

// A plain 20 x 20 icon button at panel (20, 20), its images at the start (2, 2).
class IconButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(200, 100);
        button = std::make_unique<IconButton>(panel.get());
        button->SetRect({20, 39, 20, 39});
    }
    void TearDown() override {
        button.reset();
        panel.reset();
        UiTest::TearDown();
    }
    void Paint() {
        button->Invalidate();
        button->RedrawNow();
    }
    uint32_t At(int32_t x, int32_t y) { return Pixel(*panel, 20 + x, 20 + y); }

    SolidImage normal{200, 0, 0};
    SolidImage pressed{0, 200, 0};
    SolidImage disabled{0, 0, 200};
    std::unique_ptr<Panel> panel;
    std::unique_ptr<IconButton> button;
};

struct StateCase {
    const char* name;
    bool enabled;
    bool pressed;
    bool withDisabledImage;
    uint32_t at32;       // the image's pixel (3, 2), which the stipple leaves alone
    bool stippled;       // (2, 2) and (0, 0) black, the border's (1, 0) left alone
};

// The checked points fit a checkerboard: black where x + y is even, as at (0, 0) and (2, 2),
// untouched where it is odd. A disabled button that is also pressed gets the normal image
// stippled, even when a disabled image was given.
TEST_F(IconButtonTest, ShowsTheImageOfItsStateAndStipplesADisabledOneWithoutItsOwn) {
    const uint32_t red = PackRgb(200, 0, 0), green = PackRgb(0, 200, 0), blue = PackRgb(0, 0, 200);
    const StateCase cases[] = {
        {"normal", true, false, true, red, false},
        {"pressed", true, true, true, green, false},
        {"disabled", false, false, true, blue, false},
        {"disabled and pressed: no image of its own", false, true, true, red, true},
        {"disabled without a disabled image", false, false, false, red, true},
    };
    for (const StateCase& c : cases) {
        // The same button serves all cases, so each one sets its images and both states afresh.
        button->SetImages(&normal.record, &pressed.record, c.withDisabledImage ? &disabled.record : nullptr, nullptr);
        button->SetEnabled(c.enabled ? 1 : 0);
        button->SetPressed(c.pressed);
        Paint();
        EXPECT_EQ(At(3, 2), c.at32) << c.name;
        EXPECT_EQ(At(2, 2) == 0x000000, c.stippled) << c.name;
        EXPECT_EQ(At(0, 0) == 0x000000, c.stippled) << c.name;
        EXPECT_NE(At(1, 0), 0x000000u) << c.name;
        EXPECT_NE(At(19, 19), 0x000000u) << c.name << ": the last row and column are not stippled";
    }
}

TEST_F(IconButtonTest, ImageAlignsToTheStartCentreOrEnd) {
    button->SetImages(&normal.record, nullptr, nullptr, nullptr);
    const uint32_t red = PackRgb(200, 0, 0);
    button->SetImageAlign(ImageAlign::End, ImageAlign::Centre);
    Paint();
    // End: 20 - 1 - 2 - 1 = 16; centre: (20 - 1 - 2 - 3) / 2 + 2 = 9.
    EXPECT_EQ(At(16, 9), red);
    // With the line above, this covers two opposite corners of the image; the next two checks look
    // just past its right and top edges.
    EXPECT_EQ(At(17, 10), red);
    EXPECT_NE(At(18, 9), red);
    EXPECT_NE(At(16, 8), red);
}

}  // namespace
