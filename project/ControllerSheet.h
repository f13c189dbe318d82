#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "document/PropertySheet.h"

class ItemPlacement;
class PlacementRows;
class VectorParameterRow;

// What the controllers' sheets share: the item's row identifiers, which need not follow the
// order the rows are built in, and the map from the edited item's values back to their rows.
class ControllerSheet : public PropertySheet {
public:
    // Titled with the type tag of the items it edits, with the columns "Property" and "Value".
    ControllerSheet(Control* parent, const char* typeName);

    // The row mapped to the value of the edited item; 0 for an unmapped value or another item.
    int32_t RowOfField(PropertyGroup* item, const void* value) override;

protected:
    // Gives the row and its subtree, in pre-order, the identifiers listed.
    static void NumberRowTree(PropertyRow& row, std::initializer_list<int32_t> ids);
    // For BindItem: forgets the map of the item bound before.
    void ClearFields() { fields_.clear(); }
    void MapField(const void* value, const PropertyRow& row) { fields_.emplace_back(value, row.RowId()); }
    // The vector's three Parameters to the component rows.
    void MapComponents(const VectorParameterRow& row, const void* x, const void* y, const void* z);
    // The placement's Position, Orientation and Size to their rows and components.
    void MapPlacement(const PlacementRows& rows, ItemPlacement& placement);
    // PlaceTopRows, then the row is selected when this placed it.
    void PlaceTopRowsSelecting(PropertyRow* row);

private:
    std::vector<std::pair<const void*, int32_t>> fields_;
};
