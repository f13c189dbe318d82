#pragma once

#include <cstdint>

// The toolkit's value types of geometry, in pixels.

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

// A size that counts pixels inclusively (a rectangle's right - left + 1).
struct Size {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Size&) const = default;
};

// Inclusive on all four edges: width = right - left + 1, height = bottom - top + 1.
struct Rect {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left + 1; }
    int32_t Height() const { return bottom - top + 1; }
    bool IsEmpty() const { return right < left || bottom < top; }
    bool Contains(Point p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
    // The overlap of both rectangles; empty (IsEmpty) when they do not meet.
    Rect Intersect(const Rect& other) const {
        return {left > other.left ? left : other.left, right < other.right ? right : other.right,
                top > other.top ? top : other.top, bottom < other.bottom ? bottom : other.bottom};
    }
    Rect Offset(int32_t dx, int32_t dy) const { return {left + dx, right + dx, top + dy, bottom + dy}; }
    bool operator==(const Rect&) const = default;
};
