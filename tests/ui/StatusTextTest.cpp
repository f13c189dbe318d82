/*
 * Puts a one-line text widget on a real panel and checks two things: which way of setting its text
 * also resizes its box, and which colour the text is painted in when enabled or disabled. The
 * colour checks read pixels back from the panel.
 */
#include "ui/StatusText.h"

#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"

namespace {

class StatusTextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(300, 100);
        status = std::make_unique<StatusText>(panel.get(), "Ready");
        status->MoveTo(10, 10);
    }
    void TearDown() override {
        // The widget was built on the panel's raw pointer, so it goes first.
        status.reset();
        panel.reset();
        UiTest::TearDown();
    }
    // Delivering the posted messages first puts a pending repaint on the panel before the pixels
    // are read.
    bool Inked(int32_t paletteColour) {
        DispatchPostedMessages(PostedDelivery::All);
        for (int32_t y = 10; y < 40; ++y)
            for (int32_t x = 10; x < 200; ++x)
                if (Pixel(*panel, x, y) == Shade(paletteColour)) return true;
        return false;
    }

    std::unique_ptr<Panel> panel;
    std::unique_ptr<StatusText> status;
};

TEST_F(StatusTextTest, SetTextSizesTheBoxToTheTextButAssignKeepsItsSize) {
    EXPECT_EQ(status->GetRect(), (Rect{10, 10 + status->TextWidth("Ready") - 1, 10, 19}));
    status->SetText("Simulating");
    EXPECT_EQ(status->Width(), status->TextWidth("Simulating"));
    status->Resize(150, 15);
    status->AssignText("Nothing going on here.");
    EXPECT_EQ(status->GetRect(), (Rect{10, 159, 10, 24}));
    EXPECT_EQ(status->Text(), "Nothing going on here.");
}

TEST_F(StatusTextTest, DrawsInItsTextColourAndDimmedWhenDisabled) {
    status->Resize(150, 15);
    EXPECT_TRUE(Inked(Palette::Text));
    status->SetEnabled(0);
    EXPECT_FALSE(Inked(Palette::Text));
    EXPECT_TRUE(Inked(Palette::DimText));
}

}  // namespace
