#pragma once

#include "project/ControllerSheet.h"

class AffectedGroupsRow;
class ChoiceRow;
class ColorRow;
class TextRow;

// The Shader's sheet, numbered as ShaderRow gives: the name, the affected groups, the
// "Independant Variable" and the "Color Path", whose editor opens both paths on the colour
// editor page.
class ShaderSheet : public ControllerSheet {
public:
    explicit ShaderSheet(Control* parent) : ControllerSheet(parent, "Shader") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    ChoiceRow* independent = nullptr;
    ColorRow* colorPath = nullptr;
};
