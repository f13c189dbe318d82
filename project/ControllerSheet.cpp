/*
 * Numbers a sheet's rows and finds the row that shows a given value of the edited item. Derived
 * sheets number their rows first, then map value addresses to them. The addresses are only
 * compared, not read, and must be cleared when another item is bound.
 */
#include "project/ControllerSheet.h"

#include <cassert>

#include "document/ShapeGroups.h"
#include "document/VectorParameterRow.h"
#include "engine/ItemPlacement.h"
#include "project/ItemSheets.h"

ControllerSheet::ControllerSheet(Control* parent, const char* typeName) : PropertySheet(parent) {
    TitleItemSheet(*this, typeName);
}

int32_t ControllerSheet::RowOfField(PropertyGroup* item, const void* value) {
    if (item == nullptr || item != EditedItem()) return 0;
    // The first match wins. A struct and its first member can share an address, so the order of
    // mapping decides which row answers.
    for (const auto& [address, id] : fields_)
        if (address == value) return id;
    return 0;
}

// Children are pushed in reverse so that the first is popped next. For a row with children A
// (holding a1 and a2) and B, the numbers 1 to 5 go to the row, A, a1, a2 and B. The list must be
// exactly as long as the subtree.
void ControllerSheet::NumberRowTree(PropertyRow& row, std::initializer_list<int32_t> ids) {
    std::vector<PropertyRow*> pending{&row};
    const int32_t* id = ids.begin();
    while (!pending.empty() && id != ids.end()) {
        PropertyRow* next = pending.back();
        pending.pop_back();
        next->SetRowId(*id++);
        std::vector<PropertyRow*> children;
        for (PropertyRow* child = next->FirstChildRow(); child; child = child->NextSiblingRow()) children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    assert(pending.empty() && id == ids.end());
}

void ControllerSheet::MapComponents(const VectorParameterRow& row, const void* x, const void* y, const void* z) {
    MapField(x, row.Component(0));
    MapField(y, row.Component(1));
    MapField(z, row.Component(2));
}

void ControllerSheet::MapPlacement(const PlacementRows& rows, ItemPlacement& placement) {
    MapField(&placement.Position, rows.Position());
    MapComponents(rows.Position(), &placement.Position.X, &placement.Position.Y, &placement.Position.Z);
    MapField(&placement.Orientation, rows.Orientation());
    MapComponents(rows.Orientation(), &placement.Orientation.X, &placement.Orientation.Y, &placement.Orientation.Z);
    MapField(&placement.Size, rows.Scale());
    MapComponents(rows.Scale(), &placement.Size.X, &placement.Size.Y, &placement.Size.Z);
}

void ControllerSheet::PlaceTopRowsSelecting(PropertyRow* row) {
    // Read before PlaceTopRows, which may place the row and so change the answer.
    const bool placed = row != nullptr && row->ParentGrid() == this;
    PlaceTopRows();
    if (row != nullptr && !placed) SelectRow(row, true);
}
