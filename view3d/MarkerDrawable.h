#pragma once

#include <cstdint>

#include "view3d/Drawable.h"
#include "view3d/Placement.h"

// The shape of a force field at its placement, scaled by the grid spacing: a plane, a line
// or a point.
class MarkerDrawable : public Drawable {
public:
    void SetPlacement(Placement placement) { placement_ = placement; }

    uint32_t colour = 0;

protected:
    // Multiplies the model-view matrix by the placement and sets the colour; false (and
    // nothing done) without a placement.
    bool ApplyPlacement() const;

private:
    Placement placement_;
};

class PlaneMarkerDrawable : public MarkerDrawable {
public:
    void Draw(View3D& view) override;
};

class LineMarkerDrawable : public MarkerDrawable {
public:
    void Draw(View3D& view) override;
};

class PointMarkerDrawable : public MarkerDrawable {
public:
    void Draw(View3D& view) override;
};
