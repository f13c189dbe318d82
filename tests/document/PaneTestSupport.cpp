/*
 * Repaints the test's panel, counts the pixels of one colour and writes screenshots.
 */
#include "PaneTestSupport.h"

#include <cstdlib>

#include "host/panels/NativePanel.h"
#include "host/panels/PanelPng.h"

void PaneTest::Paint() {
    panel->Invalidate();
    panel->RequestRedraw();
    Settle();
}

int32_t PaneTest::Count(const Rect& area, uint32_t colour) {
    int32_t n = 0;
    // Areas are in owner coordinates: {0, 9, 0, 9} reads panel pixels 10 to 19 both ways.
    for (const std::string& row : Mask(*panel, area.Offset(10, 10), colour))
        for (char c : row) n += c == '#';
    return n;
}

void PaneTest::Screenshot(const std::string& name) { WritePanelScreenshot(*panel, name); }
