#pragma once

#include <array>

#include "project/PlacedForceSheet.h"

class AffectedGroupsRow;
class ParameterRow;
class TextRow;

// The Wind's sheet: the name, the affected groups, the four strengths, the wind's parent,
// Position (selected when it is first placed) and Orientation, and "Bounding Shape",
// numbered as WindRow gives.
class WindSheet : public PlacedForceSheet {
public:
    explicit WindSheet(Control* parent) : PlacedForceSheet(parent, "Wind") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    std::array<ParameterRow*, 4> strengths{};  // forward, swirl, inward, turbulence
};
