#pragma once

#include <cstdint>

#include "project/ControllerSheet.h"

class BoundingShapeGroup;
class ItemFrame;
class Parameter;
class ParameterRow;
class PlacementRows;
class VectorParameterRow;

// What the sheets of the force controllers share beyond every controller's: the bounding
// shape's rows, numbered and bound alike in each, and the settings of a Parameter's editor.
class ForceSheet : public ControllerSheet {
protected:
    using ControllerSheet::ControllerSheet;

    // Numbers the group from its own identifier on: the placement's rows in order, then the
    // shape type, then Negate, which is built before the shape type.
    static void NumberBoundingShape(BoundingShapeGroup& group);
    // The vector row and its components can be selected, so that the view drags them.
    static void MakeSelectable(VectorParameterRow& row);
    static void MakeSelectable(const PlacementRows& rows);
    // The editor's units (null: none), display unit (null: the units') and vertical drag step.
    static void SetEditor(ParameterRow& row, const char* units, const char* displayUnit, double step);
    // Null values unbind; the shape loads its objects through the current Simulation's cache.
    static void BindBoundingShape(BoundingShapeGroup& group, Parameter* used, ItemFrame* frame);
    // The switch, the frame's parent, placement, shape type and Negate to their rows.
    void MapBoundingShape(const BoundingShapeGroup& group, Parameter& used, ItemFrame& frame);
};
