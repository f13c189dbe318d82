/*
 * Gives toolkit tests a headless host and feeds it input as a user would. Set-up creates the host,
 * borrows its panel service and installs the host's lookup in ToolkitServices; teardown undoes
 * this in reverse, so a fixture must drop its panels before calling it. The input helpers queue
 * one event and have the panel handle it at once. The free functions open a panel, compare colours
 * and save pixels for viewing.
 */
#include "UiTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/panels/PanelPng.h"
#include "tests/host/QuietHost.h"
#include "ui/ToolkitServices.h"

void UiTest::SetUp() {
    host = std::make_unique<Host>(QuietHost());
    panels = host->Panels();  // the host publishes its own panel service
    ASSERT_NE(panels, nullptr);
    ToolkitServices::SetLookup(host->Lookup());
}

void UiTest::TearDown() {
    // Messages a test posted but did not dispatch are dropped here, so they cannot turn up in the
    // next test.
    ClearPostedMessages();
    ToolkitServices::SetLookup(nullptr);
    panels = nullptr;
    host.reset();
}

void UiTest::Queue(const PanelEvent& event) { ASSERT_TRUE(panels->QueueInput(event)); }

void UiTest::Press(Panel& panel, int32_t x, int32_t y, int32_t buttons) {
    Queue({PanelEventKind::Press, x, y, buttons});
    panel.HandleHostEvents(kPanelHandleNoWait);
}

void UiTest::Release(Panel& panel, int32_t x, int32_t y, int32_t buttons) {
    Queue({PanelEventKind::Release, x, y, buttons});
    panel.HandleHostEvents(kPanelHandleNoWait);
}

void UiTest::Move(Panel& panel, int32_t x, int32_t y) {
    Queue({PanelEventKind::Move, x, y});
    panel.HandleHostEvents(kPanelHandleNoWait);
}

void UiTest::Key(Panel& panel, int32_t key, int32_t qualifiers) {
    PanelEvent event{PanelEventKind::Key};
    event.key = key;
    event.qualifiers = qualifiers;
    Queue(event);
    panel.HandleHostEvents(kPanelHandleNoWait);
}

std::vector<std::string> UiTest::Mask(Panel& panel, const Rect& area, uint32_t shade) {
    std::vector<std::string> rows;
    // Both edges are inclusive: {10, 109, 10, 29} gives 20 strings of 100 characters.
    for (int32_t y = area.top; y <= area.bottom; ++y) {
        std::string row;
        for (int32_t x = area.left; x <= area.right; ++x) row += Pixel(panel, x, y) == shade ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<Panel> OpenPanel(int32_t width, int32_t height) {
    auto panel = std::make_unique<Panel>();
    // Edges are inclusive, so a width of 200 ends at x 199.
    panel->SetRect({0, width - 1, 0, height - 1});
    // ASSERT_GT cannot be used in a function that returns a value, so a failed open is recorded
    // and the panel is returned all the same.
    EXPECT_GT(panel->Open(), 0);
    panel->HandleHostEvents(kPanelHandleNoWait);  // the activation that follows an open
    return panel;
}

namespace {

double RelativeLuminance(uint32_t shade) {
    auto linear = [](uint32_t byte) {
        const double c = byte / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(shade >> 16 & 0xFF) + 0.7152 * linear(shade >> 8 & 0xFF) + 0.0722 * linear(shade & 0xFF);
}

}  // namespace

double ContrastRatio(uint32_t first, uint32_t second) {
    const double a = RelativeLuminance(first), b = RelativeLuminance(second);
    // Dividing the lighter by the darker makes the argument order irrelevant. White on black gives
    // 1.05 / 0.05 = 21, and equal shades give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.right << ", " << rect.top << ", " << rect.bottom << "}";
}

void WritePanelScreenshot(Panel& panel, const std::string& name) {
    const char* folder = std::getenv("ZD_PANE_SCREENSHOTS");
    if (folder == nullptr) return;
    std::string error;
    EXPECT_TRUE(WritePng(panel.PanelId()->Pixels(), std::string(folder) + "/" + name + ".png", error)) << error;
}
