#pragma once

#include <cstdint>

#include "view3d/Drawable.h"

// The view settings' grid: the spacing in metres and the number of spaces either side of
// the origin.
struct GridRecord {
    double spacing = 1.0;
    int32_t count = 5;
};

enum class AxisLetters { Hidden, Shown };

// The ground grid: unlit lines on the plane y = 0 from -count to count spacings in x and z,
// with the letters X and Z one spacing beyond the ends of their axes and a small upward tick
// at the origin.
class GridDrawable : public Drawable {
public:
    void Draw(View3D& view) override;

    const GridRecord* grid = nullptr;  // not owned; null draws nothing
    uint32_t colour = 0;
    AxisLetters letters = AxisLetters::Shown;

private:
    void DrawLetters(double spacing, int32_t count) const;
};
