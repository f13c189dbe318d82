#pragma once

#include <cstdint>

#include "project/EmitterSheet.h"

class ChoiceRow;
template <class T>
class OptionRow;

// The Spawner's sheet, numbered as SpawnerRow gives: the emitter's rows, the strands, then
// the test: its groups, what it tests, the range and whether children start from the parent.
class SpawnerSheet : public EmitterSheet {
public:
    explicit SpawnerSheet(Control* parent) : EmitterSheet(parent, "FountainSpawner") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    ParameterRow* useStrands = nullptr;
    OptionRow<uint32_t>* strandRoots = nullptr;
    AffectedGroupsRow* testGroups = nullptr;
    ChoiceRow* testParameter = nullptr;
    ParameterRow* testValueMin = nullptr;
    ParameterRow* testValueMax = nullptr;
    ParameterRow* testInherit = nullptr;

private:
    void BuildTestRows(PropertyRow& root);
};
