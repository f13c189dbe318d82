#pragma once

#include <cstdint>
#include <string>

#include "OwnedWidgetTest.h"

// A pane under test on the stand-in's headless panel, inside a recording owner at panel
// (10, 10). Setting ZD_PANE_SCREENSHOTS to a folder writes a PNG of the panel at each
// Screenshot, to look at the pane as a user would.
class PaneTest : public OwnedWidgetTest {
protected:
    PaneTest() : OwnedWidgetTest(340, 260, {10, 329, 10, 249}) {}

    // Repaints the whole panel and delivers what that posts.
    void Paint();
    // The panel pixel at (x, y) of the owner.
    uint32_t At(int32_t x, int32_t y) { return Pixel(*panel, 10 + x, 10 + y); }
    // How many pixels of the owner's area have the colour.
    int32_t Count(const Rect& area, uint32_t colour);
    void Screenshot(const std::string& name);
};
