/*
 * Adds the strand count and the dynamics to the rows of the shared emitter sheet, then binds, sets
 * up and maps them for the hair being edited. The base class does the same for the emitter's part.
 */
#include "project/HairSheet.h"

#include <utility>

#include "document/OptionRows.h"
#include "document/ParameterRow.h"
#include "project/Hair.h"

void HairSheet::BuildRows() {
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    // These identifiers fit the shared rows into HairRow's numbering, as 35, 20 and 36.
    BuildEmitterRows(root, {HairRow::Source, HairRow::SourceParent, HairRow::MinimumSizeFactor}, "Growth Rate",
                     "segments/s");
    strandCount = &AddRow<OptionRow<uint32_t>>(root, "Strand Count");
    strandCount->SetDefaultValue(0);
    anchorRoots = &AddRow<ParameterRow>(root, "Anchor Roots", ValueDisplay::OnOff);
    useConstraints = &AddRow<ParameterRow>(root, "Use Constraints", ValueDisplay::OnOff);
    linearStrength = &AddRow<ParameterRow>(root, "Linear Strength");
    angularStrength = &AddRow<ParameterRow>(root, "Angular Strength");
    const std::pair<PropertyRow*, int32_t> ids[] = {
        {strandCount, HairRow::StrandCount},       {anchorRoots, HairRow::AnchorRoots},
        {useConstraints, HairRow::UseConstraints}, {linearStrength, HairRow::LinearStrength},
        {angularStrength, HairRow::AngularStrength}};
    for (const auto& [row, id] : ids) NumberRowTree(*row, {id});
}

void HairSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    ClearFields();
    auto* hair = dynamic_cast<FountainHair*>(EditedItem());
    // Also called with null, which unbinds the emitter's rows.
    BindEmitter(hair);
    // The order counts: the two on/off rows stand first, without units or step, because the editor
    // setup below skips the first two entries.
    const NumericRow<HairAction> numeric[] = {
        {anchorRoots, &HairAction::AnchorRoots, nullptr, nullptr, 0.0},
        {useConstraints, &HairAction::UseConstraints, nullptr, nullptr, 0.0},
        {linearStrength, &HairAction::LinearStrength, "N", nullptr, 0.1},
        {angularStrength, &HairAction::AngularStrength, "kg/s/s", nullptr, 0.1},
    };
    BindNumericRows<HairAction>(numeric, hair);
    strandCount->Bind(hair ? &hair->strandCount : nullptr);
    if (hair != nullptr) {
        // Leaves linearStrength and angularStrength; a numeric row inserted ahead of them would be
        // skipped or shift the cut.
        SetNumericEditors<HairAction>(std::span(numeric).subspan(2));
        KeepStrandCount(*strandCount);
        for (const auto& entry : numeric) MapField(&(hair->*entry.parameter), *entry.row);
        MapField(&hair->strandCount, *strandCount);
    }
    PlaceTopRows();
}
