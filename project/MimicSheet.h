#pragma once

#include <array>

#include "project/ControllerSheet.h"

class AffectedGroupsRow;
class ParameterRow;
class TextRow;

// The Mimic's sheet, numbered as MimicRow gives: the name, the affected groups, then for each
// channel its On/Off switch followed by its value.
class MimicSheet : public ControllerSheet {
public:
    explicit MimicSheet(Control* parent) : ControllerSheet(parent, "Mimic") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    // The switches and values in the order of Mimic::kChannels.
    std::array<ParameterRow*, 14> channels{};
};
