#pragma once

#include <array>

#include "project/ForceSheet.h"

class AffectedGroupsRow;
class BoundingShapeGroup;
class ItemChoiceRow;
class ParameterRow;
class PositionVectorRow;
class RotationVectorRow;
class TextRow;

// The Wind's sheet: the name, the affected groups, the four strengths, the wind's parent,
// Position (selected when it is first placed) and Orientation, and "Bounding Shape",
// numbered as WindRow gives.
class WindSheet : public ForceSheet {
public:
    explicit WindSheet(Control* parent) : ForceSheet(parent, "Wind") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    std::array<ParameterRow*, 4> strengths{};  // forward, swirl, inward, turbulence
    ItemChoiceRow* parent = nullptr;
    PositionVectorRow* position = nullptr;
    RotationVectorRow* orientation = nullptr;
    BoundingShapeGroup* bounds = nullptr;
};
