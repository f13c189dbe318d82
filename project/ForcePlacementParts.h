#pragma once

#include <cstdint>

#include "project/PlacementBinders.h"
#include "view3d/DragBinder.h"

class ForcePlacement;
class ItemPlacement;
class ProjectFileStream;
class String;

// Whether a placed force turns: an Orientation after its Position, with its rows on the
// sheet and its lines in the file. The flocking goal has none.
enum class ForceOrientation : bool { None, Own };

// Where a placed force's sheet puts the rows that drag in the view.
struct ForcePlacementRows {
    int32_t position;       // its own Position; X, Y, Z (and Orientation, H, P, B) follow
    int32_t shapePosition;  // its bounding shape's Position
};

// What the placed forces (the wind, the force field, the flocking goal) share about their own
// placement: the binders that drag it and its bounding shape in the view, and its parent,
// Position and Orientation in the project file. The placement and the shape are the owner's;
// the parts are made with the owner and never copied.
class ForcePlacementParts {
public:
    ForcePlacementParts(ForcePlacement& placement, ItemPlacement& shape, ForcePlacementRows rows,
                        ForceOrientation orientation);
    ForcePlacementParts(const ForcePlacementParts&) = delete;
    ForcePlacementParts& operator=(const ForcePlacementParts&) = delete;

    // The binder for a row of the placement or of the bounding shape, its locks set and its
    // steps following the grid (a hundredth of it a pixel for a position); null for any other
    // row.
    DragBinder* ForRow(int32_t rowId, double gridSpacing);
    // "ParentItem" with the parent's name while there is a parent, "Position", and
    // "Orientation" for a force that turns.
    [[nodiscard]] int Write(ProjectFileStream& stream) const;
    // Consumes the line of one of those keywords; false for any other. The parent is the
    // current registry's item of that name, with a reference of its own, in place of the one
    // before; without a registry the line is only read.
    bool Read(ProjectFileStream& stream, const String& keyword);

private:
    ForcePlacement& placement_;
    ForcePlacementRows rows_;
    ForceOrientation orientation_;
    ViewPlaneDrag position_;
    XYZDrag turn_;
    PlacementBinders shape_;
};
