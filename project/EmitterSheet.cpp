/*
 * Builds the rows the emitter sheets share, binds them to one FountainAction and maps its fields
 * back to the rows. BuildEmitterRows must run before BindEmitter, which dereferences the row
 * pointers and uses the birth units set there. NumericRows describes the numeric rows once, and
 * that table drives their binding, editors and mapping alike. With a null emitter the rows are
 * bound to null, and no editors or mappings are set.
 */
#include "project/EmitterSheet.h"

#include <utility>

#include "document/AffectedGroupsRow.h"
#include "document/OptionRows.h"
#include "document/ShapeGroups.h"
#include "document/ValueRows.h"
#include "document/VectorParameterRow.h"
#include "engine/CurrentSimulation.h"
#include "engine/FountainAction.h"
#include "engine/Simulation.h"
#include "project/ControllerItem.h"
#include "project/EmitterValues.h"
#include "project/PlacementBinders.h"

void EmitterSheet::BuildEmitterRows(PropertyRow& root, const EmitterRowIds& ids, const char* birthLabel,
                                    const char* birthUnits) {
    // Only the pointer is kept, and NumericRows hands it on at each later binding, so the text
    // must outlive the sheet; a string literal does.
    birthUnits_ = birthUnits;
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    source = &AddRow<SourceShapeGroup>(root, "Source");
    // The group and its type share the identifier: both are the source's shape type.
    const int32_t p = ids.sourceParent;
    // The rows after the group run on from p without a gap: with sourceParent 20 the list is
    // ids.source, then 20 to 34, then ids.source again for the type.
    NumberRowTree(*source, {ids.source, p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10,
                            p + 11, p + 12, p + 13, p + 14, ids.source});
    birthRate = &AddRow<ParameterRow>(root, birthLabel);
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
    // Identifiers do not follow the order on the sheet: inheritVelocity is added after the two
    // speeds but is numbered 6, ahead of their 7 and 8. In this table only the size factors take
    // theirs from the caller.
    const std::pair<PropertyRow*, int32_t> numbered[] = {
        {name, 1},          {affected, 2},        {birthRate, 3},  {minimumSize, ids.minimumSizeFactor},
        {maximumSize, ids.minimumSizeFactor + 1}, {initialColor, 4}, {colorFromSource, 5},
        {minimumSpeed, 7},  {maximumSpeed, 8},    {inheritVelocity, 6}, {minimumAngle, 9}, {maximumAngle, 10},
    };
    for (const auto& [row, id] : numbered) NumberRowTree(*row, {id});
    // 11 is the direction as a whole, and 12 to 14 are its heading, pitch and bank.
    NumberRowTree(*basis, {11, 12, 13, 14});
}

// The table is made anew on each call, so its entries hold the current row pointers and units. The
// two angle rows use the same kAngleStep that EmitterBinders gives to the spread drag.
std::vector<NumericRow<FountainAction>> EmitterSheet::NumericRows() const {
    return {
        {birthRate, &FountainAction::BirthRate, birthUnits_, nullptr, 1.0},
        {minimumSize, &FountainAction::MinSizeFactor, nullptr, nullptr, 0.01},
        {maximumSize, &FountainAction::MaxSizeFactor, nullptr, nullptr, 0.01},
        {minimumSpeed, &FountainAction::MinBirthSpeed, "m/s", nullptr, 0.01},
        {maximumSpeed, &FountainAction::MaxBirthSpeed, "m/s", nullptr, 0.01},
        {inheritVelocity, &FountainAction::InheritVelocity, "%%", "%", 0.001},
        {minimumAngle, &FountainAction::MinSpreadAngle, "rad", "deg", PlacementBinders::kAngleStep},
        {maximumAngle, &FountainAction::MaxSpreadAngle, "rad", "deg", PlacementBinders::kAngleStep},
    };
}

void EmitterSheet::BindEmitter(FountainAction* emitter) {
    Simulation* simulation = CurrentSimulation();
    // The editable name is reached through ControllerItemBase, not through FountainAction, hence
    // the cast across. It gives null for a null emitter and for one that is no such item, and the
    // name row is then bound to null.
    auto* item = dynamic_cast<ControllerItemBase*>(emitter);
    name->Bind(item ? &item->EditableName() : nullptr);
    affected->Bind(emitter ? &emitter->links : nullptr);
    // Without a current simulation there is no geometry cache to offer, so the source gets null
    // for it.
    source->Bind(emitter ? &emitter->Source : nullptr, simulation ? &simulation->geometryCache : nullptr);
    const std::vector<NumericRow<FountainAction>> numeric = NumericRows();
    BindNumericRows<FountainAction>(numeric, emitter);
    initialColor->Bind(emitter ? &emitter->BirthColor : nullptr);
    colorFromSource->Bind(emitter ? &emitter->UseSourceColor : nullptr);
    basis->Bind(emitter ? &emitter->BasisDirection : nullptr);
    if (emitter == nullptr) return;
    SetNumericEditors<FountainAction>(numeric);
    MapEmitter(*emitter);
}

void EmitterSheet::MapEmitter(FountainAction& emitter) {
    if (auto* item = dynamic_cast<ControllerItemBase*>(&emitter)) MapField(&item->EditableName(), *name);
    MapField(&emitter.links, *affected);
    // The parent choice reports the placement, the type choice the source: one address.
    MapField(&emitter.Source, source->Type());
    MapPlacement(source->Placement(), emitter.Source);
    MapField(&emitter.Source.Ordered, source->Ordered());
    MapField(&emitter.Source.UseNormals, source->UseNormals());
    // The member pointer is resolved against this emitter, so the address mapped is that of its
    // own Parameter.
    for (const NumericRow<FountainAction>& numeric : NumericRows()) MapField(&(emitter.*numeric.parameter), *numeric.row);
    MapField(&emitter.BirthColor, *initialColor);
    MapField(&emitter.UseSourceColor, *colorFromSource);
    MapField(&emitter.BasisDirection, *basis);
    MapComponents(*basis, &emitter.BasisDirection.X, &emitter.BasisDirection.Y, &emitter.BasisDirection.Z);
}

void EmitterSheet::KeepStrandCount(OptionRow<uint32_t>& row) {
    // The row must already have its option editor, since the pointer is dereferenced here.
    NumberField& count = *row.OptionEditor();
    // Both ends clamp, to 0 and to the same kMaxEmitterStrands that ReadStrandCount applies, so
    // the sheet and the file accept the same range.
    count.SetRange(0.0, kMaxEmitterStrands, NumberField::Clamp::Clamp, NumberField::Clamp::Clamp);
    count.SetDragSteps(0.0, 1.0);
}
