/*
 * Drives the panel services as a plug-in would, through the host and draw function tables, and
 * checks the framebuffer, the tags and the order of callbacks. Most tests open a panel with
 * OpenPanel, queue input on the service and call Handle, which delivers it; the fixture's
 * CallbackLog turns each callback into a line of text to compare. Opening leaves an activation
 * pending, so tests that compare exact lines first call Handle once and clear the log. The later
 * tests cover stacked panels, destruction during a callback and the host's own button strip.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "platform/PanelInput.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(PanelTest, OpenShowsAtOnceAndCallsBackInside) {
    NativePanel* panel = OpenPanel(50, 40);
    // The open callback, then the first paint, both before open returned; activation waits
    // for the plug-in's first handle.
    EXPECT_EQ(log.lines, (Lines{"open", "draw 3"}));
    // PrepareWait returns true while something is still to be delivered, here the activation, and
    // false once Handle has passed it on.
    EXPECT_TRUE(service->PrepareWait());
    Handle(panel);
    EXPECT_EQ(log.Last(), "activate");
    EXPECT_FALSE(service->PrepareWait());
    EXPECT_EQ(panel->Pixels().Width(), 50);
    EXPECT_EQ(panel->Pixels().Height(), 40);
    EXPECT_EQ(host->open(panel, kPanelOpenWithCancel), 1);  // already open: nothing again
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(PanelTest, CloseResultTellsHowThePanelWasClosed) {
    struct Case {
        const char* how;
        PanelEvent event;  // Move: the plug-in closes the panel itself
        int32_t result;
    } cases[] = {{"plug-in", {PanelEventKind::Move}, 1},
                 {"host ok", {PanelEventKind::HostOk}, 1},
                 {"host cancel", {PanelEventKind::HostCancel}, 0}};
    // Each pass destroys its panel, so the next case opens a new one and its result cannot be left
    // over from the case before.
    for (const Case& c : cases) {
        NativePanel* panel = OpenPanel(20, 20);
        // The plug-in's own close counts as a success with result 1, like the host's OK; only the
        // host's Cancel gives 0.
        if (c.event.kind == PanelEventKind::Move) host->close(panel);
        else ASSERT_TRUE(service->QueueInput(c.event));
        Handle(panel);
        int32_t result = -1;
        host->get(panel, PanelTag::Result, &result);
        EXPECT_EQ(result, c.result) << c.how;
        EXPECT_EQ(log.Last(), "close") << c.how;
        EXPECT_FALSE(panel->IsOpen());
        host->destroy(panel);
    }
}

TEST_F(PanelTest, ClosedPanelIgnoresDrawingAndInput) {
    NativePanel* panel = OpenPanel(10, 10);
    host->close(panel);
    // The close callback has already run inside close, so from here on the log must stay empty,
    // even through the Handle below.
    log.lines.clear();
    draw->rgbBox(panel, 255, 0, 0, 0, 0, 10, 10);
    draw->rgbPixel(panel, 255, 0, 0, 1, 1);
    draw->text(panel, "X", kPaletteText, 0, 0);
    host->draw(panel, PanelDrawMode::Full);
    // QueueInput returns false when there is no open panel to take the event.
    EXPECT_FALSE(service->QueueInput({PanelEventKind::Key, 0, 0, 0, 'a'}));
    Handle(panel);
    EXPECT_EQ(Pixel(panel, 1, 1), kBackground);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PanelTest, DrawingFunctionsClipToTheFramebuffer) {
    NativePanel* panel = OpenPanel(10, 8, 0);
    // From -5 with size 8 the box covers -5 to 2, so columns and rows 0 to 2 remain: (2, 2) is the
    // last pixel inside and (3, 3) the first outside.
    draw->rgbBox(panel, 10, 20, 30, -5, -5, 8, 8);     // 3 x 3 in the corner
    draw->box(panel, kPaletteText, 8, 6, 100, 100);    // 2 x 2 in the far corner
    draw->rgbPixel(panel, 300, -4, 7, 5, 5);           // components clamp
    draw->rgbPixel(panel, 1, 1, 1, 10, 0);             // just outside: dropped
    // Both ends lie outside the image, yet the line must fill all ten columns of row 4.
    draw->line(panel, kPaletteSelection, -3, 4, 20, 4);
    EXPECT_EQ(Pixel(panel, 2, 2), 0x0A141Eu);
    EXPECT_EQ(Pixel(panel, 3, 3), kBackground);
    EXPECT_EQ(Pixel(panel, 9, 7), PaletteColour(kPaletteText));
    EXPECT_EQ(Pixel(panel, 7, 5), kBackground);
    // The components 300, -4 and 7 clamp to 0xFF, 0x00 and 0x07.
    EXPECT_EQ(Pixel(panel, 5, 5), 0xFF0007u);
    for (int32_t x = 0; x < 10; ++x) EXPECT_EQ(Pixel(panel, x, 4), PaletteColour(kPaletteSelection)) << x;
}

TEST_F(PanelTest, BordersAreRaisedSunkenOrThin) {
    NativePanel* panel = OpenPanel(30, 10, 0);
    // The second argument picks the style: 0 is raised, 1 sunken with the two shades swapped, and
    // -1 a thin frame in the dark shade alone. The three 10 x 10 frames stand side by side, so x
    // tells which one a case looks at.
    draw->border(panel, 0, 0, 0, 10, 10);
    draw->border(panel, 1, 10, 0, 10, 10);
    draw->border(panel, -1, 20, 0, 10, 10);
    uint32_t light = PaletteColour(kPaletteLightEdge);
    uint32_t dark = PaletteColour(kPaletteDarkEdge);
    struct Case {
        int32_t x, y;
        uint32_t colour;
    } cases[] = {{0, 0, light},  {0, 9, light},  {9, 9, dark},   {9, 1, dark},   {5, 5, kBackground},
                 {10, 0, dark},  {10, 9, dark},  {19, 9, light}, {19, 1, light}, {20, 0, dark},
                 {29, 9, dark},  {25, 5, kBackground}};
    // At the bottom left corner the left edge wins over the bottom one: (0, 9) is light on the
    // raised border and (10, 9) dark on the sunken one.
    for (const Case& c : cases) EXPECT_EQ(Pixel(panel, c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(PanelTest, TextDrawsFromItsTopLeftInThePaletteColour) {
    NativePanel* panel = OpenPanel(40, 20, 0);
    EXPECT_EQ(draw->textWidth(panel, "abcd"), 24);
    EXPECT_EQ(draw->displayMetrics()->textHeight, 13);
    EXPECT_EQ(draw->displayMetrics()->screenWidth, 1280);
    EXPECT_EQ(draw->displayMetrics()->screenHeight, 1024);
    draw->text(panel, "H", kPaletteText, 6, 3);
    int32_t ink = 0;
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            if (Pixel(panel, x, y) == kBackground) continue;
            ++ink;
            EXPECT_EQ(Pixel(panel, x, y), PaletteColour(kPaletteText));
            // The cell is 6 wide and 13 high, so ink may lie in columns 6 to 11 and rows 3 to 15.
            // The extra parentheses keep the macro from splitting its argument at the commas in
            // the braces.
            EXPECT_TRUE((PanelRect{6, 3, 6, 13}.Contains(x, y))) << x << "," << y;
        }
    // The checks in the loop hold trivially when nothing is drawn, so the ink is counted as well.
    EXPECT_GT(ink, 10);
}

TEST_F(PanelTest, MouseAndKeysBecomeCallbacks) {
    NativePanel* panel = OpenPanel(40, 40);
    Handle(panel);
    log.lines.clear();
    service->QueueInput({PanelEventKind::Press, 5, 6, kMousePrimary});
    service->QueueInput({PanelEventKind::Move, 7, 8});
    service->QueueInput({PanelEventKind::Press, 7, 8, kMouseSecondary});
    service->QueueInput({PanelEventKind::Release, 9, 9, kMousePrimary});
    service->QueueInput({PanelEventKind::Move, 1, 2});
    service->QueueInput({PanelEventKind::Key, 0, 0, 0, 'x', kQualifierShift | kQualifierControl});
    service->QueueInput({PanelEventKind::KeyUp, 0, 0, 0, kKeyEscape});
    Handle(panel);
    // Button codes add up: 32 is the primary button, 64 the secondary, and 128 marks a press.
    // Pressing the secondary while the primary is held gives 128 + 64 + 32 = 224. A release
    // carries just the button let go, so 32 comes although the secondary is still down, and the
    // move after it shows the 64 that remains.
    EXPECT_EQ(log.lines, (Lines{"button 160 5,6", "move 32 7,8", "button 224 7,8", "button 32 9,9", "move 64 1,2",
                                "key 120 q3", "keyup 27"}));
    int32_t held = -1;
    host->get(panel, PanelTag::ButtonState, &held);
    EXPECT_EQ(held, kMouseSecondary);
    // A release that went to another window: the plug-in tells the panel to forget it.
    int32_t none = 0;
    // Setting the tag replaces the panel's record of held buttons, so the next move reports 0
    // although no release was queued.
    host->set(panel, PanelTag::ButtonState, &none);
    service->QueueInput({PanelEventKind::Move, 3, 3});
    Handle(panel);
    EXPECT_EQ(log.Last(), "move 0 3,3");
}

TEST_F(PanelTest, InputGoesToThePanelOpenedLast) {
    NativePanel* below = OpenPanel(40, 40);
    // The lower panel gets a log of its own, so that the fixture's log can be emptied and follow
    // the upper panel.
    CallbackLog belowLog = log;
    belowLog.Attach(below, host);
    log = CallbackLog();
    NativePanel* above = OpenPanel(20, 20);
    EXPECT_EQ(service->ActivePanel(), above);
    EXPECT_EQ(service->PumpedWindow(), above->Window());
    service->QueueInput({PanelEventKind::Key, 0, 0, 0, 'a'});
    Handle(below);
    // Handling the lower panel may bring its own activation but not the key, which stays queued
    // until the upper panel is handled.
    EXPECT_TRUE(belowLog.lines.empty() || belowLog.Last() == "activate");
    Handle(above);
    EXPECT_EQ(log.Last(), "key 97 q0");
    // When the top panel closes, the one below is active again and told so.
    host->close(above);
    // Cleared after the close, so that the activation checked below can only be a new one.
    belowLog.lines.clear();
    EXPECT_TRUE(service->PrepareWait());
    Handle(below);
    EXPECT_EQ(belowLog.lines, (Lines{"activate"}));
}

TEST_F(PanelTest, GeometryTagsResizeTheOpenFramebuffer) {
    NativePanel* panel = OpenPanel(20, 10);
    draw->rgbPixel(panel, 1, 2, 3, 19, 9);
    int32_t width = 30, height = 12, huge = 1 << 30, negative = -4;
    host->set(panel, PanelTag::Width, &width);
    host->set(panel, PanelTag::Height, &height);
    // Growing keeps the old pixels in place and fills the added area with the background.
    EXPECT_EQ(Pixel(panel, 19, 9), 0x010203u);
    EXPECT_EQ(Pixel(panel, 29, 11), kBackground);
    // Sizes out of range are clamped, not refused: 1 << 30 reads back as 4096 and -4 as 0.
    host->set(panel, PanelTag::Width, &huge);
    host->set(panel, PanelTag::Height, &negative);
    // Both start at values the checks would reject, so a get that wrote nothing would fail.
    int32_t readWidth = 0, readHeight = -1;
    host->get(panel, PanelTag::Width, &readWidth);
    host->get(panel, PanelTag::Height, &readHeight);
    EXPECT_EQ(readWidth, 4096);
    EXPECT_EQ(readHeight, 0);
}

TEST_F(PanelTest, TagsReadBackWhatWasSet) {
    // The panel is never opened here, so the tags have to work on a closed one too.
    NativePanel* panel = host->create("First", host);
    const char* title = "Second";
    // Values are passed by address, so a title, itself a pointer, is given as a pointer to that
    // pointer.
    host->set(panel, PanelTag::Title, &title);
    const char* read = nullptr;
    host->get(panel, PanelTag::Title, &read);
    EXPECT_STREQ(read, "Second");
    EXPECT_NE(read, title);  // the host keeps its own copy
    int32_t x = 1, y = 2, version = 0;
    host->set(panel, PanelTag::X, &x);
    host->set(panel, PanelTag::Y, &y);
    host->set(panel, PanelTag::Version, &x);  // read only
    host->get(panel, PanelTag::Version, &version);
    EXPECT_EQ(version, 1);
    NativeWindow* window = nullptr;
    host->get(panel, PanelTag::Window, &window);
    EXPECT_EQ(window, panel->Window());
    // The search uses the current title, not the one given to create.
    EXPECT_EQ(service->FindPanel("Second"), panel);
}

// The plug-in may clear a callback or the user data at any time; events then go nowhere.
TEST_F(PanelTest, ClearedCallbacksAreSkipped) {
    NativePanel* panel = OpenPanel(20, 20);
    Handle(panel);
    PanelMouseCallback none = nullptr;
    void* noData = nullptr;
    // The callback is cleared by passing the address of a null pointer. The user data goes as
    // well, so a callback that still ran would have no log to write to.
    host->set(panel, PanelTag::MouseButtonCallback, &none);
    host->set(panel, PanelTag::UserData, &noData);
    log.lines.clear();
    service->QueueInput({PanelEventKind::Press, 1, 1, kMousePrimary});
    Handle(panel);
    EXPECT_TRUE(log.lines.empty());
}

struct DestroyingLog : CallbackLog {
    const PanelServices* services = nullptr;
};

// Runs as the key callback and destroys the panel that is calling it. It may still write to the
// log afterwards, because that belongs to the test and not to the panel.
void DestroyOnKey(NativePanel* panel, void* data, int32_t) {
    auto* self = static_cast<DestroyingLog*>(data);
    self->services->destroy(panel);
    self->lines.push_back("destroyed");
}

// Destroying a panel from inside its own callback must not pull it from under the call
// that is running: it closes, takes no further events and is freed when the call returns.
TEST_F(PanelTest, DestroyInsideACallbackWaitsForTheCallToReturn) {
    NativePanel* panel = OpenPanel(20, 20);
    Handle(panel);
    DestroyingLog destroying;
    destroying.services = host;
    // Must hold the address of the DestroyingLog itself, since DestroyOnKey casts the untyped
    // pointer straight back to that type.
    void* data = &destroying;
    PanelKeyCallback onKey = DestroyOnKey;
    host->set(panel, PanelTag::UserData, &data);
    host->set(panel, PanelTag::KeyCallback, &onKey);
    service->QueueInput({PanelEventKind::Key, 0, 0, 0, 'a'});
    // Already queued when the first key destroys the panel. It must be dropped, which the single
    // "destroyed" line proves.
    service->QueueInput({PanelEventKind::Key, 0, 0, 0, 'b'});
    Handle(panel);
    EXPECT_EQ(destroying.lines, (Lines{"destroyed"}));
    // The panel pointer is no longer valid after Handle, so the outcome is read from the service
    // and the log only.
    EXPECT_EQ(service->FindPanel("Test"), nullptr);
    EXPECT_EQ(service->ActivePanel(), nullptr);
}

TEST_F(PanelTest, HostButtonsSitInAStripBelowTheDrawingArea) {
    NativePanel* panel = OpenPanel(200, 50, kPanelOpenWithCancel);
    PanelImage window = panel->WindowImage();
    EXPECT_EQ(window.Width(), 200);
    // The strip adds 32 rows below the 50 of the drawing area, so the clicks at y = 66 fall into
    // it.
    EXPECT_EQ(window.Height(), 82);
    // A click on the strip's rightmost button (Cancel) cancels; a press that slides off a
    // button does nothing.
    Handle(panel);
    log.lines.clear();
    service->QueueInput({PanelEventKind::Press, 150, 66, kMousePrimary});
    service->QueueInput({PanelEventKind::Release, 10, 66, kMousePrimary});
    Handle(panel);
    EXPECT_TRUE(panel->IsOpen());
    service->QueueInput({PanelEventKind::Press, 150, 66, kMousePrimary});
    // The release need not hit the same pixel, only the same button: 151 still lies on Cancel,
    // while 10 above did not.
    service->QueueInput({PanelEventKind::Release, 151, 66, kMousePrimary});
    Handle(panel);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(panel->ResultValue(), 0);
    // Clicks on the strip belong to the host, so the plug-in's mouse callbacks see none of the
    // four events and only the close is logged.
    EXPECT_EQ(log.lines, (Lines{"close"}));
    NativePanel* plain = OpenPanel(200, 50, kPanelOpenNoBlock);
    EXPECT_EQ(plain->WindowImage().Height(), 50);
}

}  // namespace
