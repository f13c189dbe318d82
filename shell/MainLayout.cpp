#include "shell/MainLayout.h"

#include <algorithm>

#include "project/WindowGeometry.h"

namespace {

// The narrowest (lowest) a pane may become along the split.
constexpr int32_t kMinPane = 200;
// The narrowest the left column may become: room for the browser and its file buttons.
constexpr int32_t kMinColumn = 220;
// Side by side, the left column holds two panes of at least kMinColumn each.
constexpr int32_t kMinSideBySideColumn = 440;
constexpr int32_t kGap = 5;

// The share as the layout may use it: within 0 .. 1, or the default when it is no number.
// A project file or a sheet may have left anything in the window geometry.
double UsableShare(double share, double fallback) {
    (void)WindowGeometry::SetRatio(fallback, share);
    return fallback;
}

int32_t Trunc(double value) { return static_cast<int32_t>(value); }

// The left column's two panes and its right edge.
struct LeftColumn {
    Rect browser;
    Rect property;
    int32_t right = 0;
};

LeftColumn Stacked(const MainLayoutInput& in, double viewShare, double browserShare) {
    const int32_t w = in.width, h = in.height, t = in.textHeight;
    const int32_t f = Trunc((1.0 - viewShare) * w);
    int32_t right = f + 4;
    if (f < kMinColumn) right = kMinColumn + 4;
    else if (f > w - kMinPane) right = w - (kMinPane - 4);
    const int32_t g = Trunc((h - 19) * browserShare);
    int32_t bottom = t + 10 + g;
    if (g < kMinPane) bottom = t + 10 + kMinPane;
    else if ((h - 53) - bottom - 12 < kMinPane) bottom = h - 265;
    return {{kGap, right, t + 11, bottom}, {kGap, right, bottom + kGap, h - 58}, right};
}

LeftColumn SideBySide(const MainLayoutInput& in, double viewShare, double browserShare) {
    const int32_t w = in.width, h = in.height, t = in.textHeight;
    const int32_t e = std::max(Trunc(w * viewShare), kMinPane);
    const int32_t f = std::max(w - e, kMinSideBySideColumn);
    const int32_t half = Trunc(f * browserShare);
    int32_t browserRight = half + kGap;
    const double rest = f * (1.0 - browserShare);
    if (half + 1 <= kMinColumn) browserRight = kMinColumn + 4;
    else if (rest < kMinColumn) browserRight = half + kGap + Trunc(rest - kMinColumn);
    int32_t right = f + 8;
    if (f - browserRight + kGap < kMinColumn) right = browserRight + kMinColumn + 4;
    return {{kGap, browserRight, t + 11, h - 58}, {browserRight + kGap, right, kGap, h - 58}, right};
}

// One row along the top of the left column, as wide as the browser; neighbours share their
// edge column. Side by side the row is a little narrower and the last button makes up for it.
void PlaceFileButtons(MainLayout& layout, const MainLayoutInput& in) {
    constexpr auto kFirst = static_cast<int32_t>(MainButton::Clear);
    const bool sideBySide = in.tiling == PaneTiling::SideBySide;
    const int32_t width = (layout.browser.right - kGap + 3) / 4 - (sideBySide ? 3 : 0);
    for (int32_t i = 0; i < kMainButtonCount - kFirst; ++i)
        layout.buttons[static_cast<size_t>(kFirst + i)] = {kGap + i * width, kGap + (i + 1) * width, kGap,
                                                           in.textHeight + 6};
    if (sideBySide) layout.buttons.back().right += 12;
}

}  // namespace

MainLayout MainLayout::Compute(const MainLayoutInput& in) {
    const WindowGeometry defaults;
    const double viewShare = UsableShare(in.viewRatio, defaults.viewRatio);
    const double browserShare = UsableShare(in.itemViewRatio, defaults.itemViewRatio);
    const LeftColumn column = in.tiling == PaneTiling::SideBySide ? SideBySide(in, viewShare, browserShare)
                                                                   : Stacked(in, viewShare, browserShare);
    const int32_t w = in.width, h = in.height, r = column.right;
    MainLayout layout;
    layout.browser = column.browser;
    layout.property = column.property;
    layout.view = {r + kGap, w - kGap, kGap, h - 79};
    layout.transport = {r + kGap, w - kGap, h - 74, h - 34};
    layout.status = {6, r - 1, h - 53, h - 35};
    layout.buttons[static_cast<size_t>(MainButton::About)] = {10, 85, h - 24, h - 8};
    layout.buttons[static_cast<size_t>(MainButton::Help)] = {w - 85, w - 10, h - 24, h - 8};
    PlaceFileButtons(layout, in);
    return layout;
}

SplitBoundary DragBoundary(int32_t nearStart, int32_t farEnd, int32_t at) {
    if (at - nearStart - 2 > kMinPane && farEnd - at - 3 > kMinPane) return {at - 2, at + 3};
    if (at - nearStart - 2 <= kMinPane) return {nearStart + kMinPane, nearStart + kMinPane + kGap};
    return {farEnd - kMinPane - kGap, farEnd - kMinPane};
}
