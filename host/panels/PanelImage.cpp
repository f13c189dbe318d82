/*
 * Implements the clipped drawing on the panel framebuffer. Fill, Line and Copy first cut their
 * range down to the image, in 64-bit arithmetic so that a far corner plus a size cannot overflow,
 * and then write to the pixel vector directly. CopyBottomUpRgba instead goes through Put, which
 * checks each pixel. Resize builds a second image and reuses Copy to keep the old content.
 */
#include "host/panels/PanelImage.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

// Rounds numerator / denominator (denominator > 0) to the nearest integer, halves up, for
// either sign of the numerator: the exact midpoint rule of a Bresenham line.
int64_t RoundedQuotient(int64_t numerator, int64_t denominator) {
    int64_t twice = 2 * numerator + denominator;
    int64_t quotient = twice / (2 * denominator);
    // Division truncates towards zero, so a negative remainder means one too high. For -5 / 4,
    // twice is -6 and the quotient 0, corrected to -1; for -3 / 2 it is -4 / 4, exactly -1, the
    // half rounded up.
    if (twice % (2 * denominator) < 0) --quotient;  // floor, not truncation
    return quotient;
}

}  // namespace

PanelRect PanelRect::Intersect(const PanelRect& other) const {
    int64_t left = std::max(x, other.x);
    int64_t top = std::max(y, other.y);
    int64_t right = std::min(int64_t{x} + width, int64_t{other.x} + other.width);
    int64_t bottom = std::min(int64_t{y} + height, int64_t{other.y} + other.height);
    // Rectangles that merely touch share no pixel, so they count as not meeting. The empty result
    // is always the all-zero rectangle.
    if (right <= left || bottom <= top) return {};
    return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
            static_cast<int32_t>(bottom - top)};
}

// A negative size becomes 0. The pixel count relies on width_ and height_ being declared, and so
// initialised, before pixels_.
PanelImage::PanelImage(int32_t width, int32_t height, uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

void PanelImage::Fill(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
    int64_t left = std::max<int64_t>(x, 0);
    int64_t top = std::max<int64_t>(y, 0);
    int64_t right = std::min<int64_t>(int64_t{x} + width, width_);
    int64_t bottom = std::min<int64_t>(int64_t{y} + height, height_);
    // Without this check std::fill would get a reversed range. An empty row range needs no check,
    // as the loop then does not run.
    if (left >= right) return;
    for (int64_t row = top; row < bottom; ++row) {
        auto start = pixels_.begin() + static_cast<ptrdiff_t>(row * width_ + left);
        std::fill(start, start + (right - left), colour);
    }
}

void PanelImage::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
    // Stepping along the longer axis leaves no gaps. Ordering the ends first makes a line light
    // the same pixels whichever end is given first.
    if (std::abs(int64_t{x1} - x0) >= std::abs(int64_t{y1} - y0)) {
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        FlatLine(x0, y0, x1, y1, colour);
        return;
    }
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    SteepLine(x0, y0, x1, y1, colour);
}

// x0 <= x1 and the line is no steeper than 45 degrees: one pixel per column.
void PanelImage::FlatLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
    int64_t dx = int64_t{x1} - x0;
    int64_t dy = int64_t{y1} - y0;
    int64_t first = std::max<int64_t>(x0, 0);
    int64_t last = std::min<int64_t>(x1, int64_t{width_} - 1);
    for (int64_t x = first; x <= last; ++x) {
        // Each y comes from the end points and not from the previous pixel, so clipping does not
        // shift the line. From (0,0) to (4,2) the rows are 0, 1, 1, 2, 2. Here dx is 0 only for a
        // single point.
        int64_t y = dx == 0 ? y0 : y0 + RoundedQuotient((x - x0) * dy, dx);
        if (y >= 0 && y < height_) pixels_[Index(static_cast<int32_t>(x), static_cast<int32_t>(y))] = colour;
    }
}

// y0 < y1 and the line is steeper than 45 degrees: one pixel per row.
void PanelImage::SteepLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
    int64_t dx = int64_t{x1} - x0;
    int64_t dy = int64_t{y1} - y0;
    int64_t first = std::max<int64_t>(y0, 0);
    int64_t last = std::min<int64_t>(y1, int64_t{height_} - 1);
    for (int64_t y = first; y <= last; ++y) {
        // Line sends only lines with y0 below y1 here, so dy is never 0.
        int64_t x = x0 + RoundedQuotient((y - y0) * dx, dy);
        if (x >= 0 && x < width_) pixels_[Index(static_cast<int32_t>(x), static_cast<int32_t>(y))] = colour;
    }
}

void PanelImage::Copy(const PanelImage& source, int32_t x, int32_t y) {
    int64_t left = std::max<int64_t>(x, 0);
    int64_t right = std::min<int64_t>(int64_t{x} + source.width_, width_);
    if (left >= right) return;
    for (int32_t row = 0; row < source.height_; ++row) {
        int64_t target = int64_t{y} + row;
        if (target < 0 || target >= height_) continue;
        // Source columns left of the image are skipped: with x at -3, reading starts at column 3.
        auto from = source.pixels_.begin() + static_cast<ptrdiff_t>(int64_t{row} * source.width_ + (left - x));
        std::copy(from, from + (right - left), pixels_.begin() + static_cast<ptrdiff_t>(target * width_ + left));
    }
}

void PanelImage::CopyBottomUpRgba(std::span<const uint8_t> rgba, int32_t width, int32_t height, int32_t x,
                                  int32_t y) {
    // The assert vanishes in builds with NDEBUG, so the caller must supply width x height x 4
    // bytes.
    assert(rgba.size() >= static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int32_t row = 0; row < height; ++row) {
        // The rows are flipped: with a height of 4, target row 0 reads source row 3. The alpha
        // byte is dropped.
        const uint8_t* source = rgba.data() + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) * 4;
        for (int32_t column = 0; column < width; ++column, source += 4)
            Put(x + column, y + row, uint32_t{source[0]} << 16 | uint32_t{source[1]} << 8 | source[2]);
    }
}

// Replaces the pixel buffer, so a span taken earlier from Pixels() is no longer valid.
void PanelImage::Resize(int32_t width, int32_t height, uint32_t fill) {
    PanelImage resized(width, height, fill);
    resized.Copy(*this, 0, 0);
    *this = std::move(resized);
}
