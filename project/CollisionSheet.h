#pragma once

#include "project/ControllerSheet.h"

class AffectedGroupsRow;
class Collision;
class ColorRow;
class ParameterRow;
class ShapeGroup;
class TextRow;

// The Collision's sheet, numbered as CollisionRow gives: the name, the affected groups, the
// bounce, the collision colour, the avoidance, the stickiness and the collision shape.
class CollisionSheet : public ControllerSheet {
public:
    explicit CollisionSheet(Control* parent) : ControllerSheet(parent, "Collision") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    ParameterRow* elasticity = nullptr;
    ParameterRow* roughness = nullptr;
    ColorRow* color = nullptr;
    ParameterRow* colorDuration = nullptr;
    ParameterRow* alwaysReset = nullptr;
    ParameterRow* avoidTime = nullptr;
    ParameterRow* avoidStrength = nullptr;
    ParameterRow* stickiness = nullptr;
    ShapeGroup* shape = nullptr;

private:
    void BindValues(Collision* collision);
    void MapFields(Collision& collision);
};
