/*
 * Builds the Drag sheet's rows once and points them at the bound item's fields. BindItem makes
 * sure the rows exist, binds each of them, and only for a Drag maps the fields back to their rows.
 * For any other item, or none, the rows are bound to null.
 */
#include "project/DragSheet.h"

#include "document/AffectedGroupsRow.h"
#include "document/ParameterRow.h"
#include "document/ShapeGroups.h"
#include "document/ValueRows.h"
#include "project/Drag.h"

void DragSheet::BuildRows() {
    // An existing root row means the rows are built, so a repeated call keeps the same row
    // pointers.
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    strength = &AddRow<ParameterRow>(root, "Drag Coefficient");
    bounds = &AddRow<BoundingShapeGroup>(root, "Bounding Shape");
    NumberBoundingShape(*bounds);
}

void DragSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    ClearFields();
    auto* drag = dynamic_cast<Drag*>(EditedItem());
    name->Bind(drag ? &drag->EditableName() : nullptr);
    affected->Bind(drag ? &drag->links : nullptr);
    strength->Bind(drag ? &drag->Strength : nullptr);
    BindBoundingShape(*bounds, drag ? &drag->BoundingShapeUsage : nullptr, drag ? &drag->BoundingShape : nullptr);
    if (drag != nullptr) {
        SetEditor(*strength, nullptr, nullptr, 0.01);
        MapField(&drag->EditableName(), *name);
        MapField(&drag->links, *affected);
        MapField(&drag->Strength, *strength);
        MapBoundingShape(*bounds, drag->BoundingShapeUsage, drag->BoundingShape);
    }
    PlaceTopRows();
}
