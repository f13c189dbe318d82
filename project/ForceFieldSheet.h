#pragma once

#include "project/ForceSheet.h"

class AffectedGroupsRow;
class BoundingShapeGroup;
class ChoiceRow;
class ItemChoiceRow;
class ParameterRow;
class PositionVectorRow;
class RotationVectorRow;
class TextRow;

// The Force Field's sheet: the name, the affected groups, the field's shape, Strength and
// falloff, its parent, Position (selected when it is first placed) and Orientation, and
// "Bounding Shape", numbered as ForceFieldRow gives.
class ForceFieldSheet : public ForceSheet {
public:
    explicit ForceFieldSheet(Control* parent) : ForceSheet(parent, "ForceField") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    ChoiceRow* fieldShape = nullptr;
    ParameterRow* strength = nullptr;
    ParameterRow* falloff = nullptr;
    ItemChoiceRow* parent = nullptr;
    PositionVectorRow* position = nullptr;
    RotationVectorRow* orientation = nullptr;
    BoundingShapeGroup* bounds = nullptr;
};
