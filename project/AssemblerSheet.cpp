/*
 * Shows an Assembler as a tree of property rows. The rows are made once and rebound for each item:
 * BindItem builds them if needed, binds them to the item's fields or to null, maps field addresses
 * to rows and finally places the target group. The row numbers given here are those that
 * Assembler::Update and BeginViewDrag act on, so they must stay in step with AssemblerRow.
 */
#include "project/AssemblerSheet.h"

#include "document/AffectedGroupsRow.h"
#include "document/OptionRows.h"
#include "document/ParameterRow.h"
#include "document/ShapeGroups.h"
#include "document/ValueRows.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "project/Assembler.h"

void AssemblerSheet::BuildRows() {
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    useAge = &AddRow<ParameterRow>(root, "Use Particle Age", ValueDisplay::OnOff);
    timeToAssembleBy = &AddRow<ParameterRow>(root, "Time To Assemble By");
    lagTime = &AddRow<ParameterRow>(root, "Lag Time");
    easeOut = &AddRow<ParameterRow>(root, "Ease Out");
    targetCount = &AddRow<OptionRow<uint32_t>>(root, "Target Count");
    // Matches the initial pendingTargetCount of a new Assembler.
    targetCount->SetDefaultValue(1000);
    // Ease Out is shown before the count, but numbered after it.
    NumberRowTree(*easeOut, {AssemblerRow::EaseOut});
    NumberRowTree(*targetCount, {AssemblerRow::TargetCount});
    colorFromTarget = &AddRow<ParameterRow>(root, "Color From Target", ValueDisplay::OnOff);
    affectColor = &AddRow<ParameterRow>(root, "Affect Particle Color", ValueDisplay::OnOff);
    targetColor = &AddRow<ColorRow>(root, "Target Color");
    colorDuration = &AddRow<ParameterRow>(root, "Color Duration");
    // Seventeen numbers cover the group and the rows under it: 12 is the parent, 13 to 24 the
    // placement from position to scale Z, 25 and 26 the Ordered and Use Normals rows.
    target = &AddRow<SourceShapeGroup>(root, "Target");
    // The group and its type share the identifier: both are the source's shape type.
    NumberRowTree(*target, {27, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27});
    MakeSelectable(target->Placement());
}

void AssemblerSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    // Addresses mapped for the previous item are dropped first; with no Assembler to edit, the
    // cast gives null and nothing is mapped again.
    ClearFields();
    auto* assembler = dynamic_cast<Assembler*>(EditedItem());
    BindValues(assembler);
    if (assembler != nullptr) {
        for (ParameterRow* row : {timeToAssembleBy, lagTime, easeOut, colorDuration}) SetEditor(*row, "s", nullptr, 0.01);
        // Drawing targets takes memory for each: the count stops at the action's largest.
        NumberField& count = *targetCount->OptionEditor();
        // Both ends clamp, so an entry of -5 becomes 0.
        count.SetRange(0.0, AssemblerAction::kMaxTargetCount, NumberField::Clamp::Clamp, NumberField::Clamp::Clamp);
        count.SetDragSteps(0.0, 1.0);
        MapFields(*assembler);
    }
    PlaceTarget();
}

// A null assembler unbinds every row, so none keeps a pointer into an item that is no longer
// edited.
void AssemblerSheet::BindValues(Assembler* assembler) {
    Simulation* simulation = CurrentSimulation();
    name->Bind(assembler ? &assembler->EditableName() : nullptr);
    affected->Bind(assembler ? &assembler->links : nullptr);
    useAge->Bind(assembler ? &assembler->UseAge : nullptr);
    timeToAssembleBy->Bind(assembler ? &assembler->TimeToAssembleBy : nullptr);
    lagTime->Bind(assembler ? &assembler->LagTime : nullptr);
    easeOut->Bind(assembler ? &assembler->EaseOut : nullptr);
    // Bound to the pending count, not to TargetCount, so an edit reaches the action only through
    // SetTargetCount when Update sees the row.
    targetCount->Bind(assembler ? &assembler->pendingTargetCount : nullptr);
    colorFromTarget->Bind(assembler ? &assembler->UseSourceColor : nullptr);
    affectColor->Bind(assembler ? &assembler->AffectColor : nullptr);
    targetColor->Bind(assembler ? &assembler->TargetColor : nullptr);
    colorDuration->Bind(assembler ? &assembler->ColorDuration : nullptr);
    target->Bind(assembler ? &assembler->Target : nullptr, simulation ? &simulation->geometryCache : nullptr);
}

// Each address must be the one BindValues gave the same row, or an edit would be reported under
// the wrong row number.
void AssemblerSheet::MapFields(Assembler& assembler) {
    MapField(&assembler.EditableName(), *name);
    MapField(&assembler.links, *affected);
    MapField(&assembler.UseAge, *useAge);
    MapField(&assembler.TimeToAssembleBy, *timeToAssembleBy);
    MapField(&assembler.LagTime, *lagTime);
    MapField(&assembler.pendingTargetCount, *targetCount);
    MapField(&assembler.EaseOut, *easeOut);
    MapField(&assembler.UseSourceColor, *colorFromTarget);
    MapField(&assembler.AffectColor, *affectColor);
    MapField(&assembler.TargetColor, *targetColor);
    MapField(&assembler.ColorDuration, *colorDuration);
    // The parent choice reports the placement, the type choice the source: one address.
    MapField(&assembler.Target, target->Type());
    MapPlacement(target->Placement(), assembler.Target);
    MapField(&assembler.Target.Ordered, target->Ordered());
    MapField(&assembler.Target.UseNormals, target->UseNormals());
}

void AssemblerSheet::PlaceTarget() {
    // Read before PlaceTopRows, which puts the group in the grid: only the first placing expands
    // it and selects the position row, so later binds leave both alone.
    const bool placed = target->ParentGrid() == this;
    PlaceTopRows();
    if (placed) return;
    Expand(target);
    SelectRow(&target->Placement().Position(), true);
}
