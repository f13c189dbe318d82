#pragma once

#include "project/ForcePlacementParts.h"
#include "project/ForceSheet.h"

class BoundingShapeGroup;
class ForcePlacement;
class ItemChoiceRow;
class ItemFrame;
class Parameter;
class PositionVectorRow;
class PropertyRow;
class RotationVectorRow;

// What the sheets of the placed forces (the wind, the force field, the flocking goal) share
// after their own rows: the force's parent, its Position, its Orientation for a force that
// turns, and "Bounding Shape". Position and Orientation can be selected, so that the view
// drags them.
class PlacedForceSheet : public ForceSheet {
public:
    ItemChoiceRow* parent = nullptr;
    PositionVectorRow* position = nullptr;
    RotationVectorRow* orientation = nullptr;  // null for a force that does not turn
    BoundingShapeGroup* bounds = nullptr;

protected:
    using ForceSheet::ForceSheet;

    // For BuildRows, after the sheet's own rows: numbered on from them in build order, the
    // bounding shape as NumberBoundingShape gives.
    void AddPlacementRows(PropertyRow& root, ForceOrientation turns);
    // For BindItem: a null placement unbinds the rows; otherwise used and frame are the
    // placed force's bounding shape switch and frame, and their values are mapped too.
    void BindPlacement(ForcePlacement* placement, Parameter* used, ItemFrame* frame);

private:
    // The choice takes the current registry and the scene's item names; null unbinds.
    void BindParent(ForcePlacement* placement);
    // The parent and Position; for a force that turns, the Position's components and the
    // Orientation with its components as well.
    void MapForcePlacement(ForcePlacement& placement);
};
