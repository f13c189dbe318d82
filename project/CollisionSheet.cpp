/*
 * Builds the rows that edit one Collision, binds them to its values and records which row shows
 * which value. BindItem drives it: it builds the rows on first use, lets the base sheet take the
 * item, empties the field map, then binds and maps. The rows are kept, so a new item only changes
 * what they point to. Rows must be numbered before they are mapped, since the map stores the
 * number a row has at that moment.
 */
#include "project/CollisionSheet.h"

#include <utility>

#include "document/AffectedGroupsRow.h"
#include "document/ParameterRow.h"
#include "document/ShapeGroups.h"
#include "document/ValueRows.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "project/Collision.h"

namespace {

// A numeric row's Parameter, of the collision or of its avoidance, with its editor's units,
// shown unit and vertical drag step.
struct NumericRow {
    ParameterRow* row;
    Parameter* parameter;
    const char* units;
    const char* displayUnit;
    double step;
};

}  // namespace

void CollisionSheet::BuildRows() {
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    elasticity = &AddRow<ParameterRow>(root, "Elasticity");
    roughness = &AddRow<ParameterRow>(root, "Roughness");
    color = &AddRow<ColorRow>(root, "Color");
    colorDuration = &AddRow<ParameterRow>(root, "Color Duration");
    alwaysReset = &AddRow<ParameterRow>(root, "Always Reset Collision Age", ValueDisplay::OnOff);
    avoidTime = &AddRow<ParameterRow>(root, "Avoid Time");
    avoidStrength = &AddRow<ParameterRow>(root, "Avoid Strength");
    stickiness = &AddRow<ParameterRow>(root, "Stickiness");
    // The shape's subtree has fifteen rows, numbered 11 to 25 in pre-order: the group 11, Parent
    // 12, Position 13 with its components 14 to 16, Orientation 17 to 20, Scale 21 to 24 and Shape
    // Type 25.
    shape = &AddRow<ShapeGroup>(root, "Collision Shape");
    using namespace CollisionRow;
    const std::pair<PropertyRow*, int32_t> ids[] = {
        {name, Name},           {affected, Affected},        {elasticity, Elasticity},
        {roughness, Roughness}, {color, Color},               {colorDuration, ColorDuration},
        {alwaysReset, AlwaysResetCollisionAge}, {avoidTime, AvoidTime}, {avoidStrength, AvoidStrength},
        {stickiness, Stickiness}};
    // Each of these rows gets a single number, so it must have no child rows, or the assert in
    // NumberRowTree fails.
    for (const auto& [row, id] : ids) NumberRowTree(*row, {id});
    // The group's rows are built Parent, Position, Orientation, Scale, Shape Type.
    NumberRowTree(*shape, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
}

void CollisionSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    // Must come before BindValues, which already maps the numeric rows; clearing later would lose
    // them.
    ClearFields();
    // With no item, or one of another type, the cast gives null, and BindValues then unbinds the
    // rows.
    auto* collision = dynamic_cast<Collision*>(EditedItem());
    BindValues(collision);
    if (collision != nullptr) MapFields(*collision);
    PlaceTopRows();
}

void CollisionSheet::BindValues(Collision* collision) {
    Simulation* simulation = CurrentSimulation();
    name->Bind(collision ? &collision->EditableName() : nullptr);
    affected->Bind(collision ? &collision->links : nullptr);
    color->Bind(collision ? &collision->Color : nullptr);
    alwaysReset->Bind(collision ? &collision->AlwaysResetCollisionAge : nullptr);
    shape->Bind(collision ? &collision->BoundingShape : nullptr, simulation ? &simulation->geometryCache : nullptr);
    if (collision == nullptr) {
        for (ParameterRow* row : {elasticity, roughness, colorDuration, avoidTime, avoidStrength, stickiness}) row->Bind(nullptr);
        return;
    }
    const NumericRow numeric[] = {
        {elasticity, &collision->Elasticity, "%%", "%", 0.001},
        {roughness, &collision->Roughness, "%%", "%", 0.001},
        {colorDuration, &collision->ColorDuration, "s", nullptr, 0.01},
        {avoidTime, &collision->avoidance.AvoidTime, "s", nullptr, 0.01},
        {avoidStrength, &collision->avoidance.AvoidStrength, "N", nullptr, 0.01},
        {stickiness, &collision->Stickiness, "m/s", nullptr, 0.01},
    };
    // A null display unit leaves the editor's setting alone, which works because a row gets the
    // same table entry at each bind. The percent rows step by 0.001, the others by 0.01.
    for (const NumericRow& entry : numeric) {
        entry.row->Bind(entry.parameter);
        ParameterField& editor = *entry.row->ParameterEditor();
        editor.SetUnits(entry.units);
        if (entry.displayUnit != nullptr) editor.SetDisplayUnit(entry.displayUnit);
        editor.SetDragSteps(0.0, entry.step);
        MapField(entry.parameter, *entry.row);
    }
}

void CollisionSheet::MapFields(Collision& collision) {
    MapField(&collision.EditableName(), *name);
    MapField(&collision.links, *affected);
    MapField(&collision.Color, *color);
    MapField(&collision.AlwaysResetCollisionAge, *alwaysReset);
    // The shape as a whole answers with its Parent row, 12.
    MapField(&collision.BoundingShape, shape->Placement().Parent());
    MapPlacement(shape->Placement(), collision.BoundingShape);
    MapField(&collision.BoundingShape.shape, shape->Type());
}
