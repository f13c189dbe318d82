#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ui/GridColumn.h"

class Field;

// One row of a grid: a slot per column index holding the cell placed there (or null), the
// height its user asked for and the height the layout gives it now. The row does not own
// its cells; they are child controls of the grid.
class GridRow {
public:
    GridRow();
    virtual ~GridRow() = default;

    // Every cell of the row; true when any of them changed.
    virtual bool SetAllSelected(bool selected);

    // Null for an empty slot or an index past the array.
    Field* CellAt(int32_t index) const;
    // Stores into the slot; an index at or past the capacity grows the array to index + 3
    // slots first, the new ones empty.
    void StoreCell(int32_t index, Field* field);
    // The cell in the first filled slot; null for an empty row.
    Field* FirstCell() const;
    bool IsEmpty() const { return FirstCell() == nullptr; }
    uint32_t Capacity() const { return static_cast<uint32_t>(cells_.size()); }
    // The slots, empty ones null.
    std::span<Field* const> Cells() const { return cells_; }

    // 0 without a preferred height; otherwise the larger of it and the tallest minimum
    // height of the cells, and a row whose cell needs more than it asked for becomes
    // clipped.
    int32_t NaturalHeight();
    // Whether the current height shows every cell (none needs more than it).
    bool FitsCells() const;
    // In fixed mode the new height is also the preferred one.
    void SetHeight(int32_t newHeight);
    // Sets the mode first, so that a fixed row that is cut keeps its preferred height.
    void Assign(int32_t newHeight, SizeMode newMode) {
        mode = newMode;
        SetHeight(newHeight);
    }

    bool autoCreated = false;  // made by placing a cell; removed again once empty
    int32_t preferredHeight = 0;
    int32_t height = 0;
    SizeMode mode = SizeMode::Natural;

private:
    int32_t TallestCell() const;

    std::vector<Field*> cells_;
};
