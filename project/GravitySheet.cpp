/*
 * Builds the Gravity's property rows once and rebinds them to the item being edited, or to null
 * when that is no Gravity. The mapping then ties the address of each value to the row that shows
 * it.
 */
#include "project/GravitySheet.h"

#include "document/AffectedGroupsRow.h"
#include "document/ParameterRow.h"
#include "document/ShapeGroups.h"
#include "document/ValueRows.h"
#include "document/VectorParameterRow.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "project/Gravity.h"

void GravitySheet::BuildRows() {
    // Later binds come through here too and keep the rows already made.
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    strength = &AddRow<ParameterRow>(root, "Strength");
    orientation = &AddRow<RotationVectorRow>(root, "Orientation");
    bounds = &AddRow<BoundingShapeGroup>(root, "Bounding Shape");
    // The group's rows are built Parent, Position, Orientation, Scale, Negate, Shape Type.
    NumberRowTree(*bounds, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 22});
}

void GravitySheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    // The order matters: the base takes the item that EditedItem reads, and the old mappings go
    // before MapFields adds new ones.
    PropertySheet::BindItem(item);
    ClearFields();
    auto* gravity = dynamic_cast<Gravity*>(EditedItem());
    Simulation* simulation = CurrentSimulation();
    name->Bind(gravity ? &gravity->EditableName() : nullptr);
    affected->Bind(gravity ? &gravity->links : nullptr);
    strength->Bind(gravity ? &gravity->Strength : nullptr);
    orientation->Bind(gravity ? &gravity->Direction : nullptr);
    bounds->Bind(gravity ? &gravity->BoundingShapeUsage : nullptr, gravity ? &gravity->BoundingShape : nullptr,
                 simulation ? &simulation->geometryCache : nullptr);
    // Units, drag step and mappings need a Gravity; with none, the rows stay bound to null.
    if (gravity != nullptr) {
        strength->ParameterEditor()->SetUnits("m/s/s");
        strength->ParameterEditor()->SetDragSteps(0.0, 0.01);
        MapFields(*gravity);
    }
    PlaceTopRowsSelecting(orientation);
}

void GravitySheet::MapFields(Gravity& gravity) {
    MapField(&gravity.EditableName(), *name);
    MapField(&gravity.links, *affected);
    MapField(&gravity.Strength, *strength);
    MapField(&gravity.Direction, *orientation);
    // The group's own row is the switch, so it takes BoundingShapeUsage.
    MapField(&gravity.BoundingShapeUsage, *bounds);
    // The address of the whole shape stands for the parent choice, and the type has its shape
    // member to report by. The Fountain's sheet differs: there the address of the whole Source
    // leads to the type row.
    MapField(&gravity.BoundingShape, bounds->Placement().Parent());
    MapPlacement(bounds->Placement(), gravity.BoundingShape);
    MapField(&gravity.BoundingShape.shape, bounds->Type());
    MapField(&gravity.BoundingShape.Negate, bounds->Negate());
}
