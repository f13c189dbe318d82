/*
 * Builds the Fountain's property rows once and points them at whichever Fountain is being edited.
 * Each bind makes sure the rows exist, attaches them to the item's values or to null, then sets
 * the editors and maps the address of each value to its row. The birth, speed and angle rows share
 * one table that drives binding, editor setup and mapping, so those three passes cannot drift
 * apart. The row pointers are filled in while building, so building has to come first.
 */
#include "project/FountainSheet.h"

#include "document/AffectedGroupsRow.h"
#include "document/OptionRows.h"
#include "document/ParameterRow.h"
#include "document/ShapeGroups.h"
#include "document/ValueRows.h"
#include "document/VectorParameterRow.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "project/Fountain.h"
#include "project/PlacementBinders.h"

void FountainSheet::BuildRows() {
    // BindItem calls this on each bind, so an existing root ends it at once and the row pointers
    // stay as they are.
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    source = &AddRow<SourceShapeGroup>(root, "Source");
    // The group and its type share the identifier: both are the source's shape type.
    NumberRowTree(*source, {32, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});
    BuildValueRows(root);
    // The row edits the item's own strandCount field, a plain uint32_t and not a Parameter, so it
    // stays out of the numeric table.
    strandCount = &AddRow<OptionRow<uint32_t>>(root, "Strand Count");
    strandCount->SetDefaultValue(0);
    NumberRowTree(*strandCount, {FountainRow::StrandCount});
}

void FountainSheet::BuildValueRows(PropertyRow& root) {
    birthRate = &AddRow<ParameterRow>(root, "Birth Rate");
    minimumSize = &AddRow<ParameterRow>(root, "Minimum Size Factor");
    maximumSize = &AddRow<ParameterRow>(root, "Maximum Size Factor");
    initialColor = &AddRow<ColorRow>(root, "Initial Color");
    colorFromSource = &AddRow<ParameterRow>(root, "Color From Source", ValueDisplay::OnOff);
    minimumSpeed = &AddRow<ParameterRow>(root, "Minimum Speed");
    maximumSpeed = &AddRow<ParameterRow>(root, "Maximum Speed");
    inheritVelocity = &AddRow<ParameterRow>(root, "Inherit Velocity");
    minimumAngle = &AddRow<ParameterRow>(root, "Minimum Angle");
    maximumAngle = &AddRow<ParameterRow>(root, "Maximum Angle");
    basis = &AddRow<RotationVectorRow>(root, "Conic Basis Direction");
    useStrands = &AddRow<ParameterRow>(root, "Use Strands", ValueDisplay::OnOff);
    using namespace FountainRow;
    // The numbers don't follow the order on screen: Birth Rate is 3 and the Minimum Size Factor
    // right below it is 33. Each row is therefore paired with its number by name, and moving a row
    // above leaves its number unchanged.
    const std::pair<PropertyRow*, int32_t> ids[] = {
        {birthRate, BirthRate},       {minimumSize, MinimumSizeFactor},  {maximumSize, MaximumSizeFactor},
        {initialColor, InitialColor}, {colorFromSource, ColorFromSource}, {minimumSpeed, MinimumSpeed},
        {maximumSpeed, MaximumSpeed}, {inheritVelocity, InheritVelocity}, {minimumAngle, MinimumAngle},
        {maximumAngle, MaximumAngle}, {useStrands, UseStrands},
    };
    for (const auto& [row, id] : ids) NumberRowTree(*row, {id});
    // Four consecutive numbers, 11 to 14, run from BasisDirection to BasisBank; 12 and 13 have no
    // names of their own.
    NumberRowTree(*basis, {BasisDirection, 12, 13, BasisBank});
}

std::vector<FountainSheet::NumericRow> FountainSheet::NumericRows() const {
    // Each entry copies a row pointer, so the table is only usable after BuildRows. A row added
    // here is bound, given its editor settings and mapped, but must still be created and numbered
    // in BuildValueRows. The on/off rows are left out and handled one by one.
    return {
        {birthRate, &FountainAction::BirthRate, "particles/s", nullptr, 1.0},
        {minimumSize, &FountainAction::MinSizeFactor, nullptr, nullptr, 0.01},
        {maximumSize, &FountainAction::MaxSizeFactor, nullptr, nullptr, 0.01},
        {minimumSpeed, &FountainAction::MinBirthSpeed, "m/s", nullptr, 0.01},
        {maximumSpeed, &FountainAction::MaxBirthSpeed, "m/s", nullptr, 0.01},
        {inheritVelocity, &FountainAction::InheritVelocity, "%%", "%", 0.001},
        {minimumAngle, &FountainAction::MinSpreadAngle, "rad", "deg", PlacementBinders::kAngleStep},
        {maximumAngle, &FountainAction::MaxSpreadAngle, "rad", "deg", PlacementBinders::kAngleStep},
    };
}

void FountainSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    // The base takes the item first, as EditedItem is read below. ClearFields then drops the
    // mappings of the item bound before, ahead of the new ones.
    PropertySheet::BindItem(item);
    ClearFields();
    // Null when nothing is bound or the item is another type; BindValues then binds null to each
    // row, and no editor is set or field mapped.
    auto* fountain = dynamic_cast<Fountain*>(EditedItem());
    BindValues(fountain);
    if (fountain != nullptr) {
        SetEditors();
        MapFields(*fountain);
    }
    PlaceTopRows();
}

void FountainSheet::BindValues(Fountain* fountain) {
    // Without a current simulation the source's rows get a null geometry cache, even when a
    // Fountain is bound.
    Simulation* simulation = CurrentSimulation();
    name->Bind(fountain ? &fountain->EditableName() : nullptr);
    affected->Bind(fountain ? &fountain->links : nullptr);
    source->Bind(fountain ? &fountain->Source : nullptr, simulation ? &simulation->geometryCache : nullptr);
    // The member pointer picks the value out of this Fountain: the birthRate entry binds the
    // address of its BirthRate.
    for (const NumericRow& numeric : NumericRows()) numeric.row->Bind(fountain ? &(fountain->*numeric.parameter) : nullptr);
    initialColor->Bind(fountain ? &fountain->BirthColor : nullptr);
    colorFromSource->Bind(fountain ? &fountain->UseSourceColor : nullptr);
    basis->Bind(fountain ? &fountain->BasisDirection : nullptr);
    useStrands->Bind(fountain ? &fountain->UseStrands : nullptr);
    strandCount->Bind(fountain ? &fountain->strandCount : nullptr);
}

void FountainSheet::SetEditors() {
    for (const NumericRow& numeric : NumericRows()) {
        ParameterField& editor = *numeric.row->ParameterEditor();
        // A null entry leaves the editor's setting alone. The angles give both, with rad as units
        // and deg as display unit, while the size factors give neither.
        if (numeric.units != nullptr) editor.SetUnits(numeric.units);
        if (numeric.displayUnit != nullptr) editor.SetDisplayUnit(numeric.displayUnit);
        editor.SetDragSteps(0.0, numeric.step);
    }
    // Making strands walks every one of them: the count stops at the item's largest.
    NumberField& count = *strandCount->OptionEditor();
    // Both ends clamp, so the editor keeps the count between 0 and kMaxStrands.
    count.SetRange(0.0, Fountain::kMaxStrands, NumberField::Clamp::Clamp, NumberField::Clamp::Clamp);
    count.SetDragSteps(0.0, 1.0);
}

void FountainSheet::MapFields(Fountain& fountain) {
    MapField(&fountain.EditableName(), *name);
    MapField(&fountain.links, *affected);
    // The parent choice reports the placement, the type choice the source: one address.
    MapField(&fountain.Source, source->Type());
    // The placement rows have addresses of their own inside Source, so they are mapped apart from
    // the parent and the type.
    MapPlacement(source->Placement(), fountain.Source);
    MapField(&fountain.Source.Ordered, source->Ordered());
    MapField(&fountain.Source.UseNormals, source->UseNormals());
    for (const NumericRow& numeric : NumericRows()) MapField(&(fountain.*numeric.parameter), *numeric.row);
    MapField(&fountain.BirthColor, *initialColor);
    MapField(&fountain.UseSourceColor, *colorFromSource);
    MapField(&fountain.BasisDirection, *basis);
    // The components are mapped besides the whole vector, so a change reported for X, Y or Z alone
    // also finds its row.
    MapComponents(*basis, &fountain.BasisDirection.X, &fountain.BasisDirection.Y, &fountain.BasisDirection.Z);
    MapField(&fountain.UseStrands, *useStrands);
    MapField(&fountain.strandCount, *strandCount);
}
