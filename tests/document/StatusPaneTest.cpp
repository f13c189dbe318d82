/*
 * Drives a status pane through a real document and checks the outcome as drawn pixels and as the
 * state of the pane's text and bar. Setup builds the pane at 300 x 20, Attach connects it to the
 * document and paints, and each later change goes through the document's Status() so that the
 * notification path is exercised too. A change shows in the pixels only after another Paint, which
 * is why the tests paint before they count.
 */
#include "document/StatusPane.h"

#include <gtest/gtest.h>

#include <memory>

#include "PaneTestSupport.h"
#include "document/TreeDocument.h"
#include "host/panels/PanelPalette.h"

namespace {

constexpr uint32_t kFill = 0x3233FF;  // the progress bar's fill
// A 300 x 20 pane: the text box spans x 2 to (298 x 3 / 4) - 2 = 221, the bar x 226 to 296.
constexpr int32_t kTextRight = 221;
constexpr Rect kBar{226, 296, 4, 16};

class StatusPaneTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        pane = new StatusPane(owner.get());
        pane->SetRect({0, 299, 0, 19});
        pane->Build();
    }
    // The document is destroyed before the base fixture's teardown; left to the member's
    // destructor it would go only after that teardown had run.
    void TearDown() override {
        document.reset();
        PaneTest::TearDown();
    }
    void Attach() {
        document->AttachView(pane);
        Paint();
    }
    int32_t TextPixels(const Rect& area) { return Count(area, Shade(Palette::Text)); }
    // The last bar column in the fill colour on its middle row, -1 when none.
    int32_t FilledTo() {
        // The scan keeps the last match and does not stop at a gap, so it tells how far the fill
        // reaches, not that it is unbroken.
        int32_t last = -1;
        for (int32_t x = kBar.left; x <= kBar.right; ++x)
            if (At(x, 10) == kFill) last = x;
        return last;
    }

    std::unique_ptr<TreeDocument> document = std::make_unique<TreeDocument>();
    StatusPane* pane = nullptr;
};

}  // namespace

TEST_F(StatusPaneTest, AttachedItShowsItsOwnTextUntilTheDocumentSendsOne) {
    Attach();
    EXPECT_EQ(pane->Text()->Text(), "Nothing going on here.");
    EXPECT_GT(TextPixels({2, kTextRight, 2, 18}), 20);
    EXPECT_TRUE(pane->Bar()->IsHidden());
    Screenshot("status-attached");
    // An empty text must leave no text-coloured pixel, which also shows that the pixels counted
    // above came from the text alone.
    document->Status().SetText("");
    Paint();
    EXPECT_EQ(TextPixels({2, kTextRight, 2, 18}), 0);
}

TEST_F(StatusPaneTest, BorderIsSunkenAndReachesBeyondThePane) {
    Attach();
    const uint32_t dark = Shade(kPaletteDarkEdge);
    const uint32_t light = Shade(kPaletteLightEdge);
    EXPECT_EQ(At(-1, 0), dark);
    EXPECT_EQ(At(150, 0), dark);
    EXPECT_EQ(At(-1, 10), dark);
    EXPECT_EQ(At(301, 10), light) << "two pixels past the right edge";
    EXPECT_EQ(At(150, 19), light);
    EXPECT_NE(At(302, 10), light);
}

TEST_F(StatusPaneTest, ProgressBarShowsWhileTheRangeIsNotEmpty) {
    Attach();
    document->Status().SetRange(0, 100);
    document->Status().SetPosition(50);
    Paint();
    EXPECT_FALSE(pane->Bar()->IsHidden());
    EXPECT_EQ(pane->Bar()->GetRect(), kBar);
    // Inside the border, 68 columns: trunc(50 / 100 x 68) + 1 past the bar's left edge.
    EXPECT_EQ(FilledTo(), kBar.left + 35);
    document->Status().SetText("Recording frame 12 of 60");
    Paint();
    Screenshot("status-progress");
    document->Status().SetPosition(100);
    Paint();
    // Full range: trunc(100 / 100 x 68) + 1 = 69 columns past 226 gives 295, one short of the
    // bar's right edge.
    EXPECT_EQ(FilledTo(), kBar.right - 1);

    document->Status().SetRange(0, 0);
    Paint();
    EXPECT_TRUE(pane->Bar()->IsHidden());
    EXPECT_EQ(FilledTo(), -1);
}

TEST_F(StatusPaneTest, LongTextIsCutAtTheRightEdgeOfItsBox) {
    Attach();
    document->Status().SetText("A very long status text that goes on and on well past three quarters of the pane");
    Paint();
    EXPECT_GT(TextPixels({2, kTextRight, 2, 18}), 100);
    // No range is set, so the bar stays hidden and a text-coloured pixel right of the box could
    // only be overflow.
    EXPECT_EQ(TextPixels({kTextRight + 1, 299, 0, 19}), 0);
}

// Built before it was placed, the pane lays its parts out once it has a size.
TEST_F(StatusPaneTest, PaneBuiltBeforeItIsSizedLaysItsPartsOutWhenResized) {
    auto* early = new StatusPane(owner.get());
    early->Build();
    EXPECT_GE(early->Text()->GetRect().Width(), 0) << "empty, never inverted";
    EXPECT_GE(early->Bar()->GetRect().Width(), 0);
    // Placed 40 rows down, the parts still get the same rectangles as in the fixture's pane,
    // because they are relative to the pane.
    early->SetRect({0, 299, 40, 59});
    EXPECT_EQ(early->Text()->GetRect(), (Rect{2, kTextRight, 2, 18}));
    EXPECT_EQ(early->Bar()->GetRect(), kBar);
}

TEST_F(StatusPaneTest, DetachedItShowsNothing) {
    Attach();
    document->Status().SetText("Busy");
    // The range makes the bar visible first, so that finding it hidden afterwards is the work of
    // the detach.
    document->Status().SetRange(1, 9);
    document->DetachView(pane);
    Paint();
    EXPECT_EQ(pane->Text()->Text(), "");
    EXPECT_TRUE(pane->Bar()->IsHidden());
    EXPECT_EQ(pane->Bar()->Maximum(), 0u);
}
