#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/panels/NativePanel.h"
#include "host/panels/PanelPalette.h"
#include "host/panels/PanelService.h"
#include "platform/PanelInput.h"
#include "ui/Panel.h"

// The toolkit on the host stand-in, headless: the host's services on a virtual clock, its
// panel service, and the toolkit reaching both through the host's global lookup. Input is
// queued for the panel opened last and handled at once, as the modal loop would.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    VirtualClock& Clock() { return static_cast<VirtualClock&>(host->Clock()); }
    void Advance(uint64_t ms) { Clock().Advance(ms); }

    // Each queues one event for the active panel and lets the panel handle it.
    void Press(Panel& panel, int32_t x, int32_t y, int32_t buttons = kMousePrimary);
    void Release(Panel& panel, int32_t x, int32_t y, int32_t buttons = kMousePrimary);
    void Move(Panel& panel, int32_t x, int32_t y);
    void Key(Panel& panel, int32_t key, int32_t qualifiers = 0);
    void Queue(const PanelEvent& event);

    // The panel's framebuffer, 0x00RRGGBB.
    static uint32_t Pixel(Panel& panel, int32_t x, int32_t y) { return panel.PanelId()->Pixels().At(x, y); }
    static uint32_t Shade(int32_t paletteCode) { return PaletteColour(paletteCode); }
    // The rows of a framebuffer area as text: '#' where the pixel has the shade, '.' elsewhere.
    static std::vector<std::string> Mask(Panel& panel, const Rect& area, uint32_t shade);

    std::unique_ptr<Host> host;
    PanelService* panels = nullptr;  // the host's
};

// Failures show a rectangle as {left, right, top, bottom}, not as its bytes.
void PrintTo(const Rect& rect, std::ostream* out);

// The contrast ratio of two 0x00RRGGBB shades, 1 to 21, from their relative luminances in
// sRGB: text needs 4.5 against its background to be read comfortably.
double ContrastRatio(uint32_t first, uint32_t second);

// With ZD_PANE_SCREENSHOTS naming a folder, writes the panel as <folder>/<name>.png, to look
// at it as a user would; nothing without it.
void WritePanelScreenshot(Panel& panel, const std::string& name);

// A panel with a drawing area of a given size, opened and activated.
std::unique_ptr<Panel> OpenPanel(int32_t width, int32_t height);
