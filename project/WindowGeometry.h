#pragma once

#include <cstdint>

#include "ui/Rect.h"

// The main window's geometry, module-wide: it outlives every project and every run of the
// window. The "Project" settings group edits and saves it; the activation places the window by
// it and runs the window again when the values changed while it was open.
struct WindowGeometry {
    Rect rectangle{0, 800, 0, 600};  // pixels, inclusive
    // How the browser and the property pane share the left column: 0 or 1 (the "Project"
    // sheet's "Horizontal" and "Vertical").
    int32_t tile = 0;
    // The 3D view's share of the window width, and the browser's share of the left column;
    // both from 0 to 1.
    double viewRatio = 0.6;
    double itemViewRatio = 0.4;

    bool operator==(const WindowGeometry&) const = default;

    // Sets right or bottom so that the window has that many pixels; refused (false, nothing
    // changed) for less than one pixel.
    [[nodiscard]] bool SetWidth(int32_t width);
    [[nodiscard]] bool SetHeight(int32_t height);
    // Clamps the ratio to 0 .. 1; refused when it is not a number.
    [[nodiscard]] static bool SetRatio(double& ratio, double value);
};

// The one geometry of the module, at its load values until something sets it.
WindowGeometry& MainWindowGeometry();
