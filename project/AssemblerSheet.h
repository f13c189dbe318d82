#pragma once

#include <cstdint>

#include "project/ForceSheet.h"

class AffectedGroupsRow;
class Assembler;
class ColorRow;
class ParameterRow;
class SourceShapeGroup;
class TextRow;
template <class T>
class OptionRow;

// The Assembler's sheet, numbered as AssemblerRow gives: the name, the affected groups, the
// timing, the target count, the colour values and the "Target" source, which is expanded
// with its Position selected when it is first placed.
class AssemblerSheet : public ForceSheet {
public:
    explicit AssemblerSheet(Control* parent) : ForceSheet(parent, "Assembler") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    ParameterRow* useAge = nullptr;
    ParameterRow* timeToAssembleBy = nullptr;
    ParameterRow* lagTime = nullptr;
    ParameterRow* easeOut = nullptr;
    OptionRow<uint32_t>* targetCount = nullptr;
    ParameterRow* colorFromTarget = nullptr;
    ParameterRow* affectColor = nullptr;
    ColorRow* targetColor = nullptr;
    ParameterRow* colorDuration = nullptr;
    SourceShapeGroup* target = nullptr;

private:
    void BindValues(Assembler* assembler);
    void MapFields(Assembler& assembler);
    // Expands the target and selects its Position when this placed it.
    void PlaceTarget();
};
