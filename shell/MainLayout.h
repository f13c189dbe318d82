#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "project/WindowGeometry.h"
#include "ui/Rect.h"

// How the browser and the property pane share the main window's left column.
enum class PaneTiling {
    Stacked,     // the browser above the property pane
    SideBySide,  // the browser left of the property pane
};

// The main window's buttons in construction order: "About" and "Help" at the bottom
// corners, the four file buttons along the top of the left column.
enum class MainButton : int32_t { About, Help, Clear, Open, Save, SaveAs };
inline constexpr int32_t kMainButtonCount = 6;

// What the main window is laid out from: its size and the host's text height in pixels, the
// tiling and the two shares (the 3D view's share of the width, the browser's share of the left
// column). A share outside 0 .. 1 counts as the nearest end, one that is not a number as the
// window's default share.
struct MainLayoutInput {
    int32_t width = 0;
    int32_t height = 0;
    int32_t textHeight = 0;
    PaneTiling tiling = PaneTiling::Stacked;
    double viewRatio = WindowGeometry{}.viewRatio;
    double itemViewRatio = WindowGeometry{}.itemViewRatio;
};

// Every rectangle of the main window, in window pixels, inclusive. The left column keeps at
// least 224 pixels (stacked) or 440 plus its edges (side by side), and the browser at least
// 200 pixels across its boundary with the property pane.
struct MainLayout {
    std::array<Rect, kMainButtonCount> buttons{};  // by MainButton
    Rect browser;
    Rect property;
    Rect view;
    Rect transport;
    Rect status;

    static MainLayout Compute(const MainLayoutInput& input);
    const Rect& Button(MainButton button) const { return buttons[static_cast<size_t>(button)]; }
};

// The two panes on either side of the dragged boundary, along the drag's axis: the near pane
// ends where the far one starts less 5 pixels, and each keeps at least 200 pixels beside its
// edge whatever the pointer does.
struct SplitBoundary {
    int32_t nearEnd = 0;   // the browser's right (side by side) or bottom (stacked) edge
    int32_t farStart = 0;  // the property pane's left or top edge
};
// nearStart is the browser's left (top) edge, farEnd the property pane's right (bottom) edge,
// at the pointer's x (y).
SplitBoundary DragBoundary(int32_t nearStart, int32_t farEnd, int32_t at);
