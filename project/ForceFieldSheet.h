#pragma once

#include "project/PlacedForceSheet.h"

class AffectedGroupsRow;
class ChoiceRow;
class ParameterRow;
class TextRow;

// The Force Field's sheet: the name, the affected groups, the field's shape, Strength and
// falloff, its parent, Position (selected when it is first placed) and Orientation, and
// "Bounding Shape", numbered as ForceFieldRow gives.
class ForceFieldSheet : public PlacedForceSheet {
public:
    explicit ForceFieldSheet(Control* parent) : PlacedForceSheet(parent, "ForceField") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    ChoiceRow* fieldShape = nullptr;
    ParameterRow* strength = nullptr;
    ParameterRow* falloff = nullptr;
};
