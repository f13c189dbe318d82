#pragma once

#include <cstdint>

#include "ui/Control.h"

// An image that buttons, menus and scroll bars draw: width x height pixels of 4 bytes
// alpha, red, green, blue, rows from the top; alpha 0 is transparent. The record does not
// own its pixels.
struct ImageRecord {
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* pixels = nullptr;
    ImageLayout layout = ImageLayout::ARGB;
};

// Draws the image with its top-left at (x, y) in the control's coordinates.
inline void DrawImageRecord(Control& control, const ImageRecord& image, int32_t x, int32_t y) {
    control.DrawImage({x, x + image.width - 1, y, y + image.height - 1}, image.pixels, image.layout);
}
