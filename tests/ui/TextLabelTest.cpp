/*
 * Checks that a text label asks for a repaint only when its text really changes, and that a
 * shorter text leaves no ink of the longer one behind. Repaints are counted as posted messages,
 * colours read from the panel.
 */
#include "ui/TextLabel.h"

#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"

namespace {

class TextLabelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(200, 100);
        label = std::make_unique<TextLabel>(panel.get(), "Value", Palette::DimText);
        label->SetRect({10, 89, 10, 29});
        // Empties the queue of what building the label posted, so the repaint counts start from
        // zero.
        DispatchPostedMessages(PostedDelivery::All);
    }
    void TearDown() override {
        label.reset();
        panel.reset();
        UiTest::TearDown();
    }
    bool Inked(int32_t fromX, int32_t toX) {
        for (int32_t y = 10; y < 30; ++y)
            for (int32_t x = fromX; x <= toX; ++x)
                if (Pixel(*panel, x, y) == Shade(Palette::DimText)) return true;
        return false;
    }

    std::unique_ptr<Panel> panel;
    std::unique_ptr<TextLabel> label;
};

TEST_F(TextLabelTest, RepaintsOnlyWhenTheTextChanges) {
    label->SetText("Value");
    EXPECT_EQ(ClearPostedMessages(), 0);
    label->SetText("End");
    EXPECT_EQ(ClearPostedMessages(), 1);
}

TEST_F(TextLabelTest, DrawsItsTextInItsColourFromTheTopLeft) {
    label->SetText("End");
    DispatchPostedMessages(PostedDelivery::All);
    // Measured with the label's own font, so the ink's expected right edge follows the text.
    const int32_t width = label->TextWidth("End");
    EXPECT_TRUE(Inked(10, 10 + width - 1));
    EXPECT_FALSE(Inked(10 + width, 89)) << "the longer old text is gone";
}

}  // namespace
