#pragma once

#include <array>

#include "project/PlacedForceSheet.h"

class AffectedGroupsRow;
class ParameterRow;
class TextRow;

// The Flocking & Swarming sheet: the name, the affected groups, the eight steering values,
// the goal's parent and Position (selected when it is first placed), and "Bounding Shape",
// numbered as FlockingRow gives.
class FlockingSheet : public PlacedForceSheet {
public:
    explicit FlockingSheet(Control* parent) : PlacedForceSheet(parent, "Flocking") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    std::array<ParameterRow*, 8> steering{};  // in sheet order
};
