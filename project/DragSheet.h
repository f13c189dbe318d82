#pragma once

#include "project/ForceSheet.h"

class AffectedGroupsRow;
class BoundingShapeGroup;
class ParameterRow;
class TextRow;

// The Drag's sheet: "Name", "Affected Particle Groups", "Drag Coefficient" and "Bounding
// Shape", numbered as DragRow gives; no row is selected at first.
class DragSheet : public ForceSheet {
public:
    explicit DragSheet(Control* parent) : ForceSheet(parent, "Drag") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    ParameterRow* strength = nullptr;
    BoundingShapeGroup* bounds = nullptr;
};
