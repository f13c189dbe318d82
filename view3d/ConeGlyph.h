#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Vec3.h"

class View3D;

// A transparent cone of `segments` triangles from the apex at the origin to a ring of unit
// vectors at `halfAngle` (radians) about +z. It has no display list: Draw adds both faces
// of every triangle to the view's primitive buffer, whose model matrix and current colour
// the caller sets first.
class ConeGlyph {
public:
    ConeGlyph(uint16_t segments, double halfAngle);

    void Draw(View3D& view) const;

    // segments + 1 points; the last repeats the first.
    const std::vector<Vec3>& Ring() const { return ring_; }

private:
    uint16_t segments_;
    double halfAngle_;
    std::vector<Vec3> ring_;
};
