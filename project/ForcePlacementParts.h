#pragma once

#include <cstdint>

#include "view3d/DragBinder.h"

class ForcePlacement;
class ProjectFileStream;
class String;

// What the placed forces (the wind, the force field, the flocking goal) share about their own
// placement: the binders that drag its Position in the view's plane and its Orientation, and
// its parent in the project file. The placement is the owner's.
class ForcePlacementBinders {
public:
    explicit ForcePlacementBinders(ForcePlacement& placement);

    // A hundredth of the grid spacing a pixel for the position.
    void ScaleSteps(double gridSpacing);
    // The binder for the row at that offset from the Position row (Position, its X, Y, Z,
    // Orientation, H, P, B), its locks set; null past them.
    DragBinder* ForRow(int32_t offset);

    ViewPlaneDrag position;
    XYZDrag orientation;
};

// "ParentItem" with the parent's name, only while there is a parent.
int WriteForceParent(ProjectFileStream& stream, const ForcePlacement& placement);
// The rest of the line names the parent: the current registry's item of that name, with a
// reference of its own, replaces the one before. Without a registry the line is only read.
void ReadForceParent(ProjectFileStream& stream, ForcePlacement& placement);
