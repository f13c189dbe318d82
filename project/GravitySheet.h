#pragma once

#include "project/ControllerSheet.h"

class AffectedGroupsRow;
class Gravity;
class BoundingShapeGroup;
class ParameterRow;
class RotationVectorRow;
class TextRow;

// The Gravity's sheet: "Name", "Affected Particle Groups", "Strength", "Orientation" (selected
// when it is first placed) and "Bounding Shape", numbered as GravityRow gives.
class GravitySheet : public ControllerSheet {
public:
    explicit GravitySheet(Control* parent) : ControllerSheet(parent, "Gravity") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    ParameterRow* strength = nullptr;
    RotationVectorRow* orientation = nullptr;
    BoundingShapeGroup* bounds = nullptr;

private:
    // The item's values to their rows; the Direction's components stay unmapped.
    void MapFields(Gravity& gravity);
};
