#pragma once

#include <cstdint>

#include "view3d/DragBinder.h"

class ItemPlacement;

// The binders that drag a placement in the 3D view: its Position in the view's plane, its
// Orientation, and its Size either per axis or as a whole. The placement is the owner's.
class PlacementBinders {
public:
    // The rotation step: 0.1 degree in radians.
    static constexpr double kAngleStep = 0.0017453292519944445;

    explicit PlacementBinders(ItemPlacement& placement);

    // The steps that follow the 3D view's grid: a hundredth of it for the position, half of
    // that for the size.
    void ScaleSteps(double gridSpacing);
    // The binder for the row at that offset from the placement's Position row (Position, its
    // X, Y, Z, Orientation, H, P, B, Scale, X, Y, Z), its locks set; null past them.
    DragBinder* ForRow(int32_t offset);

    ViewPlaneDrag position;
    XYZDrag orientation;
    XZDrag size;
    UniformScaleDrag scale;
};

// The binder with the locks of a vector row (component 0: all three values move) or of its
// first, second or third component row (only that value moves).
DragBinder* WithComponentLocks(DragBinder& binder, int32_t component);
