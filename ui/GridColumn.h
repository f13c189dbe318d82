#pragma once

#include <cstdint>

// How a grid's layout treats a column's or a row's size.
enum class SizeMode : int32_t {
    Fixed = 0,    // the user dragged it to this size
    Clipped = 1,  // cut to the visible area, or collapsed by scrolling
    Natural = 2,  // new columns and rows
};

// One column of a grid: the width its user asked for and the width the layout gives it now.
struct GridColumn {
    int32_t preferredWidth = 0;
    int32_t width = 0;
    SizeMode mode = SizeMode::Natural;

    // In fixed mode the new width is also the preferred one.
    void SetWidth(int32_t newWidth) {
        width = newWidth;
        if (mode == SizeMode::Fixed) preferredWidth = newWidth;
    }
    // Sets the mode first, so that a fixed column that is cut keeps its preferred width.
    void Assign(int32_t newWidth, SizeMode newMode) {
        mode = newMode;
        SetWidth(newWidth);
    }
};
