/*
 * Implements an item with one value per basic kind of row, and the sheet that edits it. BuildRows
 * creates the rows once, BindItem points them at the selected item, and RowOfField leads from a
 * changed value back to its row.
 */
#include "SheetTestItem.h"

#include "document/ChangeFlags.h"
#include "ui/ChoiceButton.h"

uint32_t SheetTestItem::Update(double time, int32_t rowId) {
    // Keeps the time with the row id, so both can be checked.
    updates.emplace_back(time, rowId);
    return ChangeFlag::View3D;
}

SheetTestSheet::SheetTestSheet(Control* parent) : PropertySheet(parent) {
    name = "SheetTestItem";
    AddTitledColumn("Property");
    AddTitledColumn("Value");
}

void SheetTestSheet::BuildRows() {
    // Keeps a repeated call from adding a second set of rows.
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    speed = &AddRow<ParameterRow>(root, "Speed");
    speed->SetSelectable(true);
    position = &AddRow<PositionVectorRow>(root, "Position");
    position->SetSelectable(true);
    enabled = &AddRow<ToggleRow>(root, "Enabled");
    mode = &AddRow<ChoiceRow>(root, "Mode");
    ChoiceButton& modes = mode->Choice()->Button();
    int32_t value = 0;
    // Stores 0, 1 and 2 as the data of Off, Slow and Fast.
    for (const char* text : {"Off", "Slow", "Fast"}) modes.SetItemData(modes.AddItem(text), value++);
    title = &AddRow<TextRow>(root, "Title");
    colour = &AddRow<ColorRow>(root, "Colour");
}

void SheetTestSheet::BindItem(PropertyGroup* item) {
    PropertySheet::BindItem(item);
    // Null for no item or another type; every row is then unbound.
    auto* edited = dynamic_cast<SheetTestItem*>(EditedItem());
    speed->Bind(edited ? &edited->speed : nullptr);
    position->Bind(edited ? &edited->position : nullptr);
    enabled->BindByte(edited ? &edited->enabled : nullptr);
    mode->Bind(edited ? &edited->mode : nullptr);
    title->Bind(edited ? &edited->title : nullptr);
    colour->Bind(edited ? &edited->colour : nullptr);
    PlaceTopRows();
}

int32_t SheetTestSheet::RowOfField(PropertyGroup* item, const void* value) {
    auto* edited = static_cast<SheetTestItem*>(item);
    // Position is found by component, each with its own row id. An unlisted address gives 0.
    const std::pair<const void*, int32_t> rows[] = {
        {&edited->speed, SheetTestRow::Speed},     {&edited->position.X, SheetTestRow::X},
        {&edited->position.Y, SheetTestRow::Y},    {&edited->position.Z, SheetTestRow::Z},
        {&edited->enabled, SheetTestRow::Enabled}, {&edited->mode, SheetTestRow::Mode},
        {&edited->title, SheetTestRow::Title},     {&edited->colour, SheetTestRow::Colour},
    };
    for (const auto& [address, id] : rows)
        if (address == value) return id;
    return 0;
}
