/*
 * Adds, binds and maps the rows that place a force. AddPlacementRows must run first, since
 * BindPlacement dereferences the rows it creates. BindPlacement then attaches the rows to one
 * placement's parameters and, unless that is null, maps those parameters to their rows.
 */
#include "project/PlacedForceSheet.h"

#include <cassert>

#include "document/SceneNameList.h"
#include "document/ShapeGroups.h"
#include "document/ValueRows.h"
#include "document/VectorParameterRow.h"
#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/ForcePlacement.h"

void PlacedForceSheet::AddPlacementRows(PropertyRow& root, ForceOrientation turns) {
    parent = &AddRow<ItemChoiceRow>(root, "Parent");
    position = &AddRow<PositionVectorRow>(root, "Position");
    MakeSelectable(*position);
    if (turns == ForceOrientation::Own) {
        orientation = &AddRow<RotationVectorRow>(root, "Orientation");
        MakeSelectable(*orientation);
    }
    bounds = &AddRow<BoundingShapeGroup>(root, "Bounding Shape");
    NumberBoundingShape(*bounds);
}

void PlacedForceSheet::BindPlacement(ForcePlacement* placement, Parameter* used, ItemFrame* frame) {
    BindParent(placement);
    position->Bind(placement ? &placement->Position : nullptr);
    // The row exists only if AddPlacementRows was given ForceOrientation::Own, so a null row marks
    // a force that does not turn.
    if (orientation != nullptr) orientation->Bind(placement ? &placement->Orientation : nullptr);
    BindBoundingShape(*bounds, used, frame);
    // A null placement has by now unbound the rows; the mapping below dereferences all three
    // pointers, so it must not be reached.
    if (placement == nullptr) return;
    assert(used != nullptr && frame != nullptr);
    MapForcePlacement(*placement);
    MapBoundingShape(*bounds, *used, *frame);
}

void PlacedForceSheet::BindParent(ForcePlacement* placement) {
    ItemChoiceField& choice = *parent->ItemChoice();
    choice.SetRegistry(placement ? CurrentLayoutItemRegistry() : nullptr);
    choice.FillList(&LayoutItemNames());
    parent->Bind(placement ? placement->ParentSlot() : nullptr);
}

void PlacedForceSheet::MapForcePlacement(ForcePlacement& placement) {
    VectorParameter& p = placement.Position;
    VectorParameter& o = placement.Orientation;
    MapField(placement.ParentSlot(), *parent);
    MapField(&p, *position);
    if (orientation == nullptr) return;
    MapComponents(*position, &p.X, &p.Y, &p.Z);
    MapField(&o, *orientation);
    MapComponents(*orientation, &o.X, &o.Y, &o.Z);
}
