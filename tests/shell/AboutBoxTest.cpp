#include "shell/AboutBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "UiTestSupport.h"
#include "host/panels/PanelPng.h"
#include "shell/AboutPicture.h"

namespace {

// The modal loop's first idle wait runs the step on the open panel and confirms it; a later
// wait cancels, so that no run can wait for ever.
class AboutBoxTest : public UiTest {
protected:
    void RunOnce(const std::function<void(NativePanel&)>& step) {
        host->SystemCalls().SetScriptedWait([this, step, done = false]() mutable {
            NativePanel* active = panels->ActivePanel();
            if (active == nullptr) return;
            if (!done) step(*active);
            Queue({done ? PanelEventKind::HostCancel : PanelEventKind::HostOk});
            done = true;
        });
    }
    void TearDown() override {
        host->SystemCalls().SetScriptedWait(nullptr);
        UiTest::TearDown();
    }
};

// Setting ZD_SHELL_SCREENSHOTS to a folder writes the window as the user sees it.
void Screenshot(const NativePanel& panel, const std::string& name) {
    const char* folder = std::getenv("ZD_SHELL_SCREENSHOTS");
    if (folder == nullptr) return;
    std::string error;
    EXPECT_TRUE(WritePng(panel.WindowImage(), std::string(folder) + "/" + name + ".png", error)) << error;
}

uint32_t PictureRgb(int32_t x, int32_t y) {
    const uint8_t* pixel = AboutPicture() + (static_cast<size_t>(y) * kAboutPictureWidth + x) * 4;
    return static_cast<uint32_t>(pixel[1]) << 16 | pixel[2] << 8 | pixel[3];
}

TEST_F(AboutBoxTest, ShowAboutRunsTheTitledBoxUntilTheHostConfirms) {
    std::string title;
    uint32_t flags = 0;
    RunOnce([&](NativePanel& panel) {
        title = panel.Title();
        flags = panel.OpenFlags();
    });
    ShowAbout();
    EXPECT_EQ(title, "Zandrel 2.3 (Apr 30 1999)");
    EXPECT_EQ(flags, kPanelOpenOkOnly);
    EXPECT_EQ(panels->ActivePanel(), nullptr) << "the box is gone when ShowAbout returns";
}

TEST_F(AboutBoxTest, BoxIs460By428WithThePictureAboveTheText) {
    AboutBox box;
    EXPECT_EQ(box.GetRect(), (Rect{0, 459, 0, 427}));
    EXPECT_EQ(box.Picture()->GetRect(), (Rect{5, 454, 5, 204}));
    EXPECT_FALSE(box.Picture()->IsFocusable());
    EXPECT_EQ(box.Text()->GetRect(), (Rect{5, 454, 210, 393}));
    EXPECT_TRUE(box.Text()->IsFocusable());
    EXPECT_EQ(box.Text()->Line(0).rfind("A particle-animation plug-in", 0), 0u) << box.Text()->Line(0);

    bool pictureShown = true;
    bool textFocused = false;
    RunOnce([&](NativePanel& panel) {
        box.RequestRedraw();
        Screenshot(panel, "about");
        // The picture upright at (5, 5): its corners and the bright fountain at its foot.
        for (const Point p : {Point{0, 0}, Point{449, 0}, Point{0, 199}, Point{449, 199}, Point{225, 188}})
            pictureShown &= Pixel(box, 5 + p.x, 5 + p.y) == PictureRgb(p.x, p.y);
        textFocused = box.Text()->HasFocus();
    });
    EXPECT_EQ(box.RunModal(), 1);
    EXPECT_TRUE(pictureShown);
    EXPECT_TRUE(textFocused) << "the text takes the keys, so it scrolls with Up and Down";
}

}  // namespace
