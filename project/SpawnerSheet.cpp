/*
 * Builds the Spawner's property rows once and connects them to whichever item is being edited.
 * BuildRows makes the emitter, strand and test rows and numbers them by SpawnerRow, the same
 * numbers that Update of the item tests. BindItem points each row at a field of the spawner, or at
 * nothing when there is none, and then maps the fields to their rows.
 */
#include "project/SpawnerSheet.h"

#include <utility>

#include "document/AffectedGroupsRow.h"
#include "document/ChoiceField.h"
#include "document/OptionRows.h"
#include "document/ParameterRow.h"
#include "document/ValueRows.h"
#include "project/Spawner.h"
#include "ui/ChoiceButton.h"

void SpawnerSheet::BuildRows() {
    // BindItem calls this on every binding, so an existing root row means the work is done.
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    BuildEmitterRows(root, {SpawnerRow::Source, SpawnerRow::SourceParent, SpawnerRow::MinimumSizeFactor},
                     "Birth Rate", "particles/s");
    useStrands = &AddRow<ParameterRow>(root, "Use Strands", ValueDisplay::OnOff);
    strandRoots = &AddRow<OptionRow<uint32_t>>(root, "Strand Roots");
    strandRoots->SetDefaultValue(0);
    BuildTestRows(root);
    using namespace SpawnerRow;
    // The table copies the row pointers, so it has to come after BuildTestRows has set them.
    const std::pair<PropertyRow*, int32_t> ids[] = {
        {useStrands, UseStrands},       {strandRoots, StrandRoots},     {testGroups, TestGroups},
        {testParameter, TestParameter}, {testValueMin, TestValueMin}, {testValueMax, TestValueMax},
        {testInherit, TestInherit}};
    for (const auto& [row, id] : ids) NumberRowTree(*row, {id});
}

void SpawnerSheet::BuildTestRows(PropertyRow& root) {
    testGroups = &AddRow<AffectedGroupsRow>(root, "Test Particle Groups");
    testParameter = &AddRow<ChoiceRow>(root, "Test Parameter");
    ChoiceButton& tests = testParameter->Choice()->Button();
    // The item data runs from 0 to 4 and is what testParameter stores, so the order of the texts
    // must match the SpawnTest values: "Speed" gets 3, the index of that word in the file's table.
    int32_t test = 0;
    for (const char* text : {"Simulation Time", "Age", "Collision Age", "Speed", "Acceleration"})
        tests.SetItemData(tests.AddItem(text), test++);
    testValueMin = &AddRow<ParameterRow>(root, "Test Value Min.");
    testValueMax = &AddRow<ParameterRow>(root, "Test Value Max.");
    testInherit = &AddRow<ParameterRow>(root, "Inherit Test Particle", ValueDisplay::OnOff);
}

void SpawnerSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    ClearFields();
    // The cast gives null for no item or one of another type, and the Bind calls below then
    // receive null.
    auto* spawner = dynamic_cast<FountainSpawner*>(EditedItem());
    BindEmitter(spawner);
    const NumericRow<SpawnerAction> numeric[] = {
        {testValueMin, &SpawnerAction::TestValueMin, nullptr, nullptr, 0.01},
        {testValueMax, &SpawnerAction::TestValueMax, nullptr, nullptr, 0.01},
        {testInherit, &SpawnerAction::TestInherit, nullptr, nullptr, 0.0},
        {useStrands, &SpawnerAction::UseStrands, nullptr, nullptr, 0.0},
    };
    BindNumericRows<SpawnerAction>(numeric, spawner);
    strandRoots->Bind(spawner ? &spawner->strandCount : nullptr);
    testGroups->Bind(spawner ? &spawner->TestGroups : nullptr);
    testParameter->Bind(spawner ? &spawner->testParameter : nullptr);
    if (spawner != nullptr) {
        // The first two entries are the minimum and maximum; the on/off rows after them get no
        // numeric editor, so the order of the table matters.
        SetNumericEditors<SpawnerAction>(std::span(numeric).first(2));
        KeepStrandCount(*strandRoots);
        // The address of the spawner's own parameter is the key, so the mapping holds for this
        // item and is made anew after ClearFields.
        for (const auto& entry : numeric) MapField(&(spawner->*entry.parameter), *entry.row);
        MapField(&spawner->strandCount, *strandRoots);
        MapField(&spawner->TestGroups, *testGroups);
        MapField(&spawner->testParameter, *testParameter);
    }
    PlaceTopRows();
}
