/*
 * Computes the row images in code instead of loading them. Each image is drawn once, at the first
 * request for it, into static storage, so the pointers handed out stay valid between calls. Pixels
 * start at zero, which is the transparent black, and the drawing code sets just the visible ones.
 */
#include "document/RowIcons.h"

#include <array>
#include <cmath>

namespace {

using IconPixels = std::array<uint8_t, kRowIconSize * kRowIconSize * 3>;

void Put(IconPixels& pixels, int32_t x, int32_t y, uint8_t red, uint8_t green, uint8_t blue) {
    // Three bytes a pixel, row by row: x 3, y 2 starts at (2 * 16 + 3) * 3 = 105. Callers must
    // keep x and y within 0 to 15.
    const size_t at = static_cast<size_t>(y * kRowIconSize + x) * 3;
    pixels[at] = red;
    pixels[at + 1] = green;
    pixels[at + 2] = blue;
}

// A ring around the centre, open at the top right, with an arrow head at the open end.
IconPixels CircularArrow() {
    IconPixels pixels{};
    for (int32_t y = 0; y < kRowIconSize; ++y) {
        for (int32_t x = 0; x < kRowIconSize; ++x) {
            const double dx = x - 7.5;
            const double dy = y - 7.5;
            const double radius = std::sqrt(dx * dx + dy * dy);
            // y grows downwards, so a negative dy is the upper half.
            const bool gap = dx > 0 && dy < 0 && -dy > dx * 0.4;
            if (radius >= 4.0 && radius <= 6.5 && !gap) Put(pixels, x, y, 0, 0, 255);
        }
    }
    // The head points up at the ring's open end, right of the top.
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t x = 10 - row; x <= 13 + row && x < kRowIconSize; ++x) Put(pixels, x, 4 + row, 0, 0, 255);
    return pixels;
}

// Lighter towards the tip.
IconPixels Triangle(TreeState state) {
    IconPixels pixels{};
    for (int32_t along = 0; along < 7; ++along) {
        const auto shade = static_cast<uint8_t>(90 + along * 20);
        // Each step towards the tip loses a pixel at both ends: 13 pixels at step 0, one at step
        // 6.
        for (int32_t across = along; across <= 12 - along; ++across) {
            // The axes swap with the state: the tip lands at x 11, y 8 when collapsed and at x 8,
            // y 11 when expanded.
            const int32_t x = state == TreeState::Collapsed ? 5 + along : 2 + across;
            const int32_t y = state == TreeState::Collapsed ? 2 + across : 5 + along;
            Put(pixels, x, y, shade, shade, shade);
        }
    }
    return pixels;
}

}  // namespace

const MenuIcon& RowMenuIcon() {
    static const IconPixels pixels = CircularArrow();
    static const MenuIcon icon{kRowIconSize, kRowIconSize, pixels.data()};
    return icon;
}

const uint8_t* ExpandIconPixels(TreeState state) {
    static const IconPixels collapsed = Triangle(TreeState::Collapsed);
    static const IconPixels expanded = Triangle(TreeState::Expanded);
    return state == TreeState::Collapsed ? collapsed.data() : expanded.data();
}
