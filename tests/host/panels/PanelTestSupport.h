#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/panels/NativePanel.h"
#include "host/panels/PanelPalette.h"
#include "host/panels/PanelService.h"
#include "platform/PanelServices.h"

// What the plug-in's side of a panel saw: every callback as a line of text.
struct CallbackLog {
    std::vector<std::string> lines;
    NativePanel* panel = nullptr;
    const PanelServices* host = nullptr;

    std::string Last() const { return lines.empty() ? "" : lines.back(); }
    // Sets every panel callback to one that records into this log.
    void Attach(NativePanel* target, const PanelServices* services);
};

// A headless panel service for one test, with the plug-in's view of its tables.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { service.reset(); }

    // A new panel of the given drawing-area size, opened with `flags`, its callbacks logged.
    NativePanel* OpenPanel(int32_t width, int32_t height, uint32_t flags = kPanelOpenWithCancel);
    uint32_t Pixel(NativePanel* panel, int32_t x, int32_t y) const { return panel->Pixels().At(x, y); }
    void Handle(NativePanel* panel) { host->handle(panel, kPanelHandleNoWait); }

    std::unique_ptr<PanelService> service;
    const PanelServices* host = nullptr;
    const PanelDrawFunctions* draw = nullptr;
    CallbackLog log;
};

inline const uint32_t kBackground = PaletteColour(kPaletteBackground);
