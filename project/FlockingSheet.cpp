/*
 * Builds the property rows of a flocking goal and binds them to the item being edited. BindItem
 * calls BuildRows first, which does its work once, then points the rows at the Flocking's values,
 * or at null when the item is of another type. One table drives the steering rows: entry i
 * supplies the label, the member, the units and the drag step of row i, so table and array are
 * walked with the same index. Mapping values to rows comes last and needs a real Flocking.
 */
#include "project/FlockingSheet.h"

#include "document/AffectedGroupsRow.h"
#include "document/ParameterRow.h"
#include "document/ValueRows.h"
#include "document/VectorParameterRow.h"
#include "project/Flocking.h"
#include "project/PlacementBinders.h"

namespace {

// The steering values' rows in sheet order.
struct SteeringRow {
    const char* label;
    // A pointer to member, so one constant table serves whichever Flocking is edited: BindItem
    // applies it to the object with ->*.
    Parameter FlockingAction::*parameter;
    const char* units;
    // With null here SetEditor makes no display-unit call.
    const char* displayUnit;
    double step;
};
constexpr SteeringRow kSteeringRows[] = {
    {"Min. Acceleration", &FlockingAction::MinAcceleration, "m/s", nullptr, 0.01},
    {"Max. Acceleration", &FlockingAction::MaxAcceleration, "m/s", nullptr, 0.01},
    {"Min. Goal Radius", &FlockingAction::MinGoalRadius, "m", nullptr, 0.01},
    {"Max. Goal Radius", &FlockingAction::MaxGoalRadius, "m", nullptr, 0.01},
    {"Falloff Percentage", &FlockingAction::FalloffPercentage, "%%", "%", 0.001},
    {"Min. Cutoff Speed", &FlockingAction::MinCutoffSpeed, "m/s", nullptr, 0.01},
    {"Max. Cutoff Speed", &FlockingAction::MaxCutoffSpeed, "m/s", nullptr, 0.01},
    {"Max. Divergence", &FlockingAction::MaxDivergence, "rad", "deg", PlacementBinders::kAngleStep},
};
// The radius rows, which the view drags.
constexpr size_t kMinGoalRadius = 2;
// Like the minimum, this is an index into kSteeringRows, so an entry inserted ahead of them shifts
// both.
constexpr size_t kMaxGoalRadius = 3;

}  // namespace

void FlockingSheet::BuildRows() {
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    // The array's size of 8 bounds the loop, so the table needs at least as many entries; a
    // shorter one would be read past its end.
    for (size_t i = 0; i < steering.size(); ++i) steering[i] = &AddRow<ParameterRow>(root, kSteeringRows[i].label);
    steering[kMinGoalRadius]->SetSelectable(true);
    steering[kMaxGoalRadius]->SetSelectable(true);
    AddPlacementRows(root, ForceOrientation::None);
}

void FlockingSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    ClearFields();
    // Null both for no item and for an item of another type; the conditional arguments below then
    // unbind the rows instead of forming addresses inside a missing object.
    auto* flocking = dynamic_cast<Flocking*>(EditedItem());
    name->Bind(flocking ? &flocking->EditableName() : nullptr);
    affected->Bind(flocking ? &flocking->links : nullptr);
    for (size_t i = 0; i < steering.size(); ++i)
        steering[i]->Bind(flocking ? &(flocking->*kSteeringRows[i].parameter) : nullptr);
    BindPlacement(flocking, flocking ? &flocking->BoundingShapeUsage : nullptr,
                  flocking ? &flocking->BoundingShape : nullptr);
    if (flocking != nullptr) {
        MapField(&flocking->EditableName(), *name);
        MapField(&flocking->links, *affected);
        for (size_t i = 0; i < steering.size(); ++i) {
            const SteeringRow& row = kSteeringRows[i];
            SetEditor(*steering[i], row.units, row.displayUnit, row.step);
            MapField(&(flocking->*row.parameter), *steering[i]);
        }
    }
    PlaceTopRowsSelecting(position);
}
