/*
 * Builds the force field's property rows once and binds them to the edited ForceField. BuildRows
 * returns early when a root row exists, so BindItem can call it on each bind. The rows receive
 * addresses of the field's values, or null without a field, and only a real field gets its editors
 * set and its values mapped to rows. The shape row edits an integer, which ForceField::Update
 * later turns into the shape.
 */
#include "project/ForceFieldSheet.h"

#include "document/AffectedGroupsRow.h"
#include "document/ChoiceField.h"
#include "document/ParameterRow.h"
#include "document/ValueRows.h"
#include "document/VectorParameterRow.h"
#include "project/ForceField.h"
#include "ui/ChoiceButton.h"

void ForceFieldSheet::BuildRows() {
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    fieldShape = &AddRow<ChoiceRow>(root, "Field Shape");
    ChoiceButton& shapes = fieldShape->Choice()->Button();
    int32_t shape = 0;
    for (const char* text : {"Point", "Line", "Plane"}) shapes.SetItemData(shapes.AddItem(text), shape++);
    strength = &AddRow<ParameterRow>(root, "Strength");
    // The shape is shown before the strength, but numbered after it.
    NumberRowTree(*fieldShape, {ForceFieldRow::FieldShape});
    // ForceField::Update tells rows apart by these numbers, so they must follow ForceFieldRow, not
    // the order of building.
    NumberRowTree(*strength, {ForceFieldRow::Strength});
    falloff = &AddRow<ParameterRow>(root, "Falloff Exponent");
    AddPlacementRows(root, ForceOrientation::Own);
}

void ForceFieldSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    ClearFields();
    auto* field = dynamic_cast<ForceField*>(EditedItem());
    name->Bind(field ? &field->EditableName() : nullptr);
    affected->Bind(field ? &field->links : nullptr);
    fieldShape->Bind(field ? &field->fieldShapeChoice : nullptr);
    strength->Bind(field ? &field->Strength : nullptr);
    falloff->Bind(field ? &field->FalloffExponent : nullptr);
    BindPlacement(field, field ? &field->BoundingShapeUsage : nullptr, field ? &field->BoundingShape : nullptr);
    if (field != nullptr) {
        SetEditor(*strength, "N", nullptr, 0.1);
        SetEditor(*falloff, nullptr, nullptr, 0.01);
        MapField(&field->EditableName(), *name);
        MapField(&field->links, *affected);
        MapField(&field->Strength, *strength);
        MapField(&field->fieldShapeChoice, *fieldShape);
        MapField(&field->FalloffExponent, *falloff);
    }
    PlaceTopRowsSelecting(position);
}
