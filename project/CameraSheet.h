#pragma once

#include <cstdint>

#include "document/ParameterRow.h"
#include "document/PropertySheet.h"
#include "document/ValueRows.h"
#include "document/VectorParameterRow.h"

// The sheet of the cameras, titled "Camera", with the row ids of CameraRow. Binding a camera
// while none of its rows is selected selects "Position", so that a drag in the 3D view moves
// the camera unless the animator chose another row.
class CameraSheet : public PropertySheet {
public:
    explicit CameraSheet(Control* parent);

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;
    int32_t RowOfField(PropertyGroup* item, const void* value) override;

    TextRow* name = nullptr;
    ItemChoiceRow* parent = nullptr;
    PositionVectorRow* position = nullptr;
    RotationVectorRow* orientation = nullptr;
    ParameterRow* zoom = nullptr;
    ParameterRow* useTarget = nullptr;
    PositionVectorRow* target = nullptr;
    ChoiceRow* projection = nullptr;

private:
    void BuildDragRows(PropertyRow& root);
};
