#include "shell/MainWindowLoop.h"

#include <algorithm>

#include "platform/PanelServices.h"
#include "project/ProjectDocument.h"
#include "project/WindowGeometry.h"
#include "shell/MainPanel.h"
#include "ui/Control.h"
#include "ui/MessageNode.h"

namespace {

constexpr int32_t kMinimumWidth = 640;
constexpr int32_t kMinimumHeight = 480;
// What the window's modal run returns when the animator closed it with the host's button.
constexpr int32_t kClosedByHost = 1;

bool firstRun = true;

// One edge pair of the rectangle: the far edge within the screen and at least `minimum`
// pixels out, the near edge moved in so that the window keeps that size, never below 0.
void ClampSpan(int32_t& low, int32_t& high, int32_t screen, int32_t minimum) {
    if (high > screen) high = screen;
    else if (high < minimum) high = minimum;
    low = std::clamp(low, 0, std::max(0, high - minimum));
}

Rect ScreenClampedRectangle(Rect window) {
    const DisplayMetrics& screen = Control::DisplayMetrics();
    // All zero without the panel service: no screen to keep the window on.
    if (screen.screenWidth <= 0 || screen.screenHeight <= 0) return window;
    return ClampToScreen(window, screen.screenWidth, screen.screenHeight);
}

// The window's run, the window destroyed afterwards and every message still posted to it
// dropped.
int32_t RunMainWindow(ProjectDocument& document, GlobalLookup lookup) {
    int32_t result = 0;
    {
        MainPanel panel(lookup);
        panel.SetDocument(&document);
        result = panel.RunModal();
    }
    ClearPostedMessages();
    return result;
}

}  // namespace

Rect ClampToScreen(Rect window, int32_t screenWidth, int32_t screenHeight) {
    ClampSpan(window.left, window.right, screenWidth, kMinimumWidth);
    ClampSpan(window.top, window.bottom, screenHeight, kMinimumHeight);
    return window;
}

void RunMainWindowLoop(ProjectDocument& document, GlobalLookup lookup) {
    if (firstRun) {
        firstRun = false;
        document.RefreshFromHost(lookup);
        (void)document.New();
    }
    for (;;) {
        document.RefreshFromHost(lookup);
        WindowGeometry& geometry = MainWindowGeometry();
        geometry.rectangle = ScreenClampedRectangle(geometry.rectangle);
        const WindowGeometry noted = geometry;
        if (RunMainWindow(document, lookup) != kClosedByHost || MainWindowGeometry() == noted) return;
    }
}

void ForgetMainWindowRuns() { firstRun = true; }
