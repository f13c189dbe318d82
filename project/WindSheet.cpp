/*
 * Builds a sheet's rows once and then points them at whichever item is being edited. BindItem
 * makes sure the rows exist, binds each to a field or to null, and then maps the fields to their
 * rows. The strength rows and their table share one index, which ties a row to its parameter,
 * units and step.
 */
#include "project/WindSheet.h"

#include "document/AffectedGroupsRow.h"
#include "document/ParameterRow.h"
#include "document/ValueRows.h"
#include "document/VectorParameterRow.h"
#include "project/Wind.h"

namespace {

// The strengths' rows in sheet order.
struct StrengthRow {
    const char* label;
    Parameter WindAction::*parameter;
    const char* units;
    const char* displayUnit;
    double step;
};
// The loops run over the strengths array and index this table, so it needs an entry for each
// element.
constexpr StrengthRow kStrengthRows[] = {
    {"Forward Strength", &WindAction::ForwardStrength, "N", nullptr, 0.1},
    {"Swirl Strength", &WindAction::SwirlStrength, "N", nullptr, 0.1},
    {"Inward Strength", &WindAction::InwardStrength, "N", nullptr, 0.1},
    {"Turbulence", &WindAction::Turbulence, "%%", "%", 0.001},
};

}  // namespace

void WindSheet::BuildRows() {
    // A second call would otherwise add every row again.
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    // The order follows WindRow: name 1, groups 2, strengths 3 to 6, then the placement.
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    for (size_t i = 0; i < strengths.size(); ++i) strengths[i] = &AddRow<ParameterRow>(root, kStrengthRows[i].label);
    AddPlacementRows(root, ForceOrientation::Own);
}

void WindSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    ClearFields();
    // Null when nothing is edited or the item is of another kind; every row is then bound to null.
    auto* wind = dynamic_cast<Wind*>(EditedItem());
    name->Bind(wind ? &wind->EditableName() : nullptr);
    affected->Bind(wind ? &wind->links : nullptr);
    for (size_t i = 0; i < strengths.size(); ++i) strengths[i]->Bind(wind ? &(wind->*kStrengthRows[i].parameter) : nullptr);
    BindPlacement(wind, wind ? &wind->UseBoundingShape : nullptr, wind ? &wind->BoundingShape : nullptr);
    if (wind != nullptr) {
        MapField(&wind->EditableName(), *name);
        MapField(&wind->links, *affected);
        for (size_t i = 0; i < strengths.size(); ++i) {
            const StrengthRow& row = kStrengthRows[i];
            SetEditor(*strengths[i], row.units, row.displayUnit, row.step);
            MapField(&(wind->*row.parameter), *strengths[i]);
        }
    }
    PlaceTopRowsSelecting(position);
}
