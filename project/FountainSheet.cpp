#include "project/FountainSheet.h"

#include "document/OptionRows.h"
#include "document/ParameterRow.h"
#include "project/Fountain.h"

void FountainSheet::BuildRows() {
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    BuildEmitterRows(root, {FountainRow::Source, FountainRow::SourceParent, FountainRow::MinimumSizeFactor},
                     "Birth Rate", "particles/s");
    useStrands = &AddRow<ParameterRow>(root, "Use Strands", ValueDisplay::OnOff);
    strandCount = &AddRow<OptionRow<uint32_t>>(root, "Strand Count");
    strandCount->SetDefaultValue(0);
    NumberRowTree(*useStrands, {FountainRow::UseStrands});
    NumberRowTree(*strandCount, {FountainRow::StrandCount});
}

void FountainSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    ClearFields();
    auto* fountain = dynamic_cast<Fountain*>(EditedItem());
    BindEmitter(fountain);
    useStrands->Bind(fountain ? &fountain->UseStrands : nullptr);
    strandCount->Bind(fountain ? &fountain->strandCount : nullptr);
    if (fountain != nullptr) {
        KeepStrandCount(*strandCount);
        MapField(&fountain->UseStrands, *useStrands);
        MapField(&fountain->strandCount, *strandCount);
    }
    PlaceTopRows();
}
