#pragma once

#include "project/ControllerSheet.h"

class AffectedGroupsRow;
class BoundingShapeGroup;
class ChoiceRow;
class ParameterRow;
class TextRow;

// The Death Wish's sheet, numbered as DeathWishRow gives: the name, the affected groups, what
// kills, its value, probability and fade, and the bounding shape.
class DeathWishSheet : public ControllerSheet {
public:
    explicit DeathWishSheet(Control* parent) : ControllerSheet(parent, "DeathWish") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    ChoiceRow* deathBy = nullptr;
    ParameterRow* deathValue = nullptr;
    ParameterRow* probability = nullptr;
    ParameterRow* fadeDuration = nullptr;
    BoundingShapeGroup* bounds = nullptr;
};
