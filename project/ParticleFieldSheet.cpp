/*
 * The sheet's rows are created once and rebound whenever the edited item changes. The six law rows
 * come from a table whose index also selects the row pointer in `law`, while the bounding shape's
 * rows are handled as one group by helpers. BindItem binds the rows first and then, for a real
 * item only, maps its fields and sets the editors.
 */
#include "project/ParticleFieldSheet.h"

#include "document/AffectedGroupsRow.h"
#include "document/ParameterRow.h"
#include "document/ShapeGroups.h"
#include "document/ValueRows.h"
#include "project/ParticleField.h"

namespace {

// The law's rows in sheet order: label, value, units and vertical drag step.
struct LawRow {
    const char* label;
    Parameter ParticleFieldAction::*parameter;
    // Null for the two exponents, which are plain numbers.
    const char* units;
};
// Must keep as many entries as `law` and in its order, since both are walked with one index:
// law[3] edits RepelFalloff.
constexpr LawRow kLawRows[] = {
    {"Cutoff Radius", &ParticleFieldAction::CutoffRadius, "m"},
    {"Happy Radius", &ParticleFieldAction::HappyRadius, "m"},
    {"Repel Strength", &ParticleFieldAction::RepelStrength, "N"},
    {"Repel Falloff Exponent", &ParticleFieldAction::RepelFalloff, nullptr},
    {"Attract Strength", &ParticleFieldAction::AttractStrength, "N"},
    {"Attract Falloff Exponent", &ParticleFieldAction::AttractFalloff, nullptr},
};
// Counted in each row's own units: 0.01 m, 0.01 N or 0.01 of an exponent.
constexpr double kLawStep = 0.01;

}  // namespace

void ParticleFieldSheet::BuildRows() {
    // Keeps a repeated call from adding a second set of rows.
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    for (size_t i = 0; i < law.size(); ++i) law[i] = &AddRow<ParameterRow>(root, kLawRows[i].label);
    bounds = &AddRow<BoundingShapeGroup>(root, "Bounding Shape");
    NumberBoundingShape(*bounds);
}

void ParticleFieldSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    ClearFields();
    // Null for no item and for an item of another type, and then every row is unbound.
    auto* field = dynamic_cast<ParticleField*>(EditedItem());
    name->Bind(field ? &field->EditableName() : nullptr);
    affected->Bind(field ? &field->links : nullptr);
    for (size_t i = 0; i < law.size(); ++i) law[i]->Bind(field ? &(field->*kLawRows[i].parameter) : nullptr);
    // The switch and the shape are separate pointers into the same item, so they are null
    // together.
    BindBoundingShape(*bounds, field ? &field->UseBoundingShape : nullptr, field ? &field->BoundingShape : nullptr);
    if (field != nullptr) {
        MapField(&field->EditableName(), *name);
        MapField(&field->links, *affected);
        for (size_t i = 0; i < law.size(); ++i) {
            SetEditor(*law[i], kLawRows[i].units, nullptr, kLawStep);
            MapField(&(field->*kLawRows[i].parameter), *law[i]);
        }
        MapBoundingShape(*bounds, field->UseBoundingShape, field->BoundingShape);
    }
    PlaceTopRows();
}
