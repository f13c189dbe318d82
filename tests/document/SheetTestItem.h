#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "document/ParameterRow.h"
#include "document/PropertyGroup.h"
#include "document/PropertySheet.h"
#include "document/ValueRows.h"
#include "document/VectorParameterRow.h"
#include "engine/Parameter.h"
#include "engine/VectorParameter.h"
#include "foundation/String.h"

// An item with one value of each kind the sheets edit; it records every update.
class SheetTestItem : public PropertyGroup {
public:
    const char* TypeName() const override { return "SheetTestItem"; }
    // Records (time, row id) and asks for a 3D-view redraw.
    uint32_t Update(double time, int32_t rowId) override;

    Parameter speed{2.5, 0.0, 100.0};
    VectorParameter position{{1.0, 2.0, 3.0}, -1e6, 1e6};
    uint8_t enabled = 1;
    int32_t mode = 2;
    String title{"first"};
    uint32_t colour = 0xFF112233u;
    std::vector<std::pair<double, int32_t>> updates;
};

// The item's sheet, titled "SheetTestItem", written as an item's sheet is: rows in build
// order "Speed" 1, "Position" 2 (X 3, Y 4, Z 5), "Enabled" 6, "Mode" 7 ("Off" 0, "Slow" 1,
// "Fast" 2), "Title" 8, "Colour" 9. Speed and Position are drag targets (selectable).
class SheetTestSheet : public PropertySheet {
public:
    explicit SheetTestSheet(Control* parent);

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;
    int32_t RowOfField(PropertyGroup* item, const void* value) override;

    ParameterRow* speed = nullptr;
    PositionVectorRow* position = nullptr;
    ToggleRow* enabled = nullptr;
    ChoiceRow* mode = nullptr;
    TextRow* title = nullptr;
    ColorRow* colour = nullptr;
};

// The sheet's row ids.
namespace SheetTestRow {
inline constexpr int32_t Speed = 1, Position = 2, X = 3, Y = 4, Z = 5, Enabled = 6, Mode = 7, Title = 8, Colour = 9;
}
