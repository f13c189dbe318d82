/*
 * Provides what the force sheets share: numbering, binding and mapping the rows of a bounding
 * shape, making vector rows selectable, and setting up a parameter's editor. Binding accepts null
 * and so also serves to unbind, while mapping takes references and can run only when there is an
 * item.
 */
#include "project/ForceSheet.h"

#include "document/ParameterField.h"
#include "document/ParameterRow.h"
#include "document/ShapeGroups.h"
#include "document/VectorParameterRow.h"
#include "engine/CurrentSimulation.h"
#include "engine/ItemFrame.h"
#include "engine/Simulation.h"

void ForceSheet::NumberBoundingShape(BoundingShapeGroup& group) {
    const int32_t g = group.RowId();
    // With g = 15, as on the force field's sheet, the first fourteen rows get 15 to 28, then
    // Negate gets 30 and the shape type 29, which agrees with ForceFieldRow.
    NumberRowTree(group, {g,      g + 1,  g + 2,  g + 3,  g + 4,  g + 5,  g + 6,  g + 7, g + 8,
                          g + 9, g + 10, g + 11, g + 12, g + 13, g + 15, g + 14});
    MakeSelectable(group.Placement());
}

void ForceSheet::MakeSelectable(VectorParameterRow& row) {
    row.SetSelectable(true);
    for (int32_t axis = 0; axis < 3; ++axis) row.Component(axis).SetSelectable(true);
}

void ForceSheet::MakeSelectable(const PlacementRows& rows) {
    MakeSelectable(rows.Position());
    MakeSelectable(rows.Orientation());
    MakeSelectable(rows.Scale());
}

void ForceSheet::SetEditor(ParameterRow& row, const char* units, const char* displayUnit, double step) {
    ParameterField& editor = *row.ParameterEditor();
    // A null argument makes no call, so the editor keeps what it already has.
    if (units != nullptr) editor.SetUnits(units);
    if (displayUnit != nullptr) editor.SetDisplayUnit(displayUnit);
    editor.SetDragSteps(0.0, step);
}

void ForceSheet::BindBoundingShape(BoundingShapeGroup& group, Parameter* used, ItemFrame* frame) {
    // Without a current simulation the group is still bound to its values, only with a null cache.
    Simulation* simulation = CurrentSimulation();
    group.Bind(used, frame, simulation ? &simulation->geometryCache : nullptr);
}

void ForceSheet::MapBoundingShape(const BoundingShapeGroup& group, Parameter& used, ItemFrame& frame) {
    MapField(&used, group);
    MapField(&frame, group.Placement().Parent());
    MapPlacement(group.Placement(), frame);
    MapField(&frame.shape, group.Type());
    MapField(&frame.Negate, group.Negate());
}
