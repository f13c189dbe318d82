#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A rectangle in pixels: its top-left corner and its size (empty when either is 0 or less).
struct PanelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool Contains(int32_t px, int32_t py) const {
        return px >= x && py >= y && int64_t{px} < int64_t{x} + width && int64_t{py} < int64_t{y} + height;
    }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The common part of both (empty when they do not meet).
    PanelRect Intersect(const PanelRect& other) const;
    bool operator==(const PanelRect&) const = default;
};

// A 32-bit RGB framebuffer, pixels packed 0x00RRGGBB row by row from the top-left. Every
// write is clipped to the image, so callers may pass any coordinates.
class PanelImage {
public:
    PanelImage() = default;
    PanelImage(int32_t width, int32_t height, uint32_t fill);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    PanelRect Area() const { return {0, 0, width_, height_}; }
    bool Contains(int32_t x, int32_t y) const {
        return static_cast<uint32_t>(x) < static_cast<uint32_t>(width_) &&
               static_cast<uint32_t>(y) < static_cast<uint32_t>(height_);
    }

    // The pixel at (x, y); 0 outside the image.
    uint32_t At(int32_t x, int32_t y) const { return Contains(x, y) ? pixels_[Index(x, y)] : 0; }
    void Put(int32_t x, int32_t y, uint32_t colour) {
        if (Contains(x, y)) pixels_[Index(x, y)] = colour;
    }
    // The part of the box inside the image.
    void Fill(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
    void Fill(const PanelRect& box, uint32_t colour) { Fill(box.x, box.y, box.width, box.height, colour); }
    // A line with both end points; only its pixels inside the image are visited, so a line
    // of any length costs at most the image's width or height.
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);
    // Copies `source` with its top-left at (x, y).
    void Copy(const PanelImage& source, int32_t x, int32_t y);
    // RGBA bytes with the bottom row first (as OpenGL reads them), placed top-left at (x, y).
    void CopyBottomUpRgba(std::span<const uint8_t> rgba, int32_t width, int32_t height, int32_t x, int32_t y);
    // A new size; the overlapping top-left part is kept and the rest filled.
    void Resize(int32_t width, int32_t height, uint32_t fill);

    std::span<const uint32_t> Pixels() const { return pixels_; }

private:
    size_t Index(int32_t x, int32_t y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    void SteepLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);
    void FlatLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
};
