/*
 * Keeps a row's cells in a vector indexed by column, where null marks an empty slot, so the walks
 * over it skip nulls and derive selection or height from the rest.
 */
#include "ui/GridRow.h"

#include <algorithm>
#include <cassert>

#include "ui/Field.h"

namespace {

constexpr size_t kInitialCapacity = 4;
constexpr int32_t kGrowthSlack = 3;

}  // namespace

GridRow::GridRow() : cells_(kInitialCapacity, nullptr) {}

bool GridRow::SetAllSelected(bool selected) {
    bool changed = false;
    // The loop runs on after the first change, because every cell has to receive the selection.
    for (Field* cell : cells_)
        if (cell && cell->SetSelected(selected)) changed = true;
    return changed;
}

Field* GridRow::CellAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= cells_.size()) return nullptr;
    return cells_[static_cast<size_t>(index)];
}

void GridRow::StoreCell(int32_t index, Field* field) {
    assert(index >= 0);
    const auto slot = static_cast<size_t>(index);
    // Index 4 with 4 slots grows the row to 7, which leaves slots 5 and 6 empty.
    if (slot >= cells_.size()) cells_.resize(slot + kGrowthSlack, nullptr);
    cells_[slot] = field;
}

Field* GridRow::FirstCell() const {
    for (Field* cell : cells_)
        if (cell) return cell;
    return nullptr;
}

int32_t GridRow::TallestCell() const {
    int32_t tallest = 0;
    for (const Field* cell : cells_)
        if (cell) tallest = std::max(tallest, cell->MinHeight());
    return tallest;
}

int32_t GridRow::NaturalHeight() {
    if (preferredHeight <= 0) return 0;
    const int32_t tallest = TallestCell();
    // With a preferred height of 20 and a tallest cell of 26, the row becomes clipped and 26 is
    // returned.
    if (tallest > preferredHeight) mode = SizeMode::Clipped;
    return std::max(preferredHeight, tallest);
}

bool GridRow::FitsCells() const { return height >= TallestCell(); }

void GridRow::SetHeight(int32_t newHeight) {
    height = newHeight;
    if (mode == SizeMode::Fixed) preferredHeight = newHeight;
}
