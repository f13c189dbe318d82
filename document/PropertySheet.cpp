/*
 * Runs a sheet of property rows for the selected items: BindItem ties the rows to one edited item,
 * while edits go out to the whole selection. A changed value arrives in Handle, becomes a row
 * identifier in OnFieldChanged, updates each selected item and then reaches the document's views.
 * Rows are numbered as they are built, and items remember their open rows by those numbers. The
 * sheet owns the row tree, yet the grid also refers to placed rows, so ClearRows empties the grid
 * before it deletes them.
 */
#include "document/PropertySheet.h"

#include <algorithm>

#include "document/ChangeFlags.h"
#include "document/PropertyGroup.h"
#include "document/SheetPane.h"
#include "document/TreeDocument.h"
#include "document/ValueField.h"

PropertySheet::PropertySheet(Control* parent) : TreeGrid(parent) { SetMultiSelect(true); }

PropertySheet::PropertySheet(Control* parent, const PropertySheet& model) : TreeGrid(parent, model) {
    SetMultiSelect(true);
}

PropertySheet::~PropertySheet() {
    edited_ = nullptr;
    // The root alone would go with its unique_ptr; the rows linked below it need this call, made
    // while the grid base still exists.
    DeleteRowTree();
    SetFirstVisibleRow(FirstDataRow());
}

// Messages ---------------------------------------------------------------------------------

int32_t PropertySheet::Dispatch(const Message& message) {
    // These two skip TreeGrid::Dispatch: the sheet handles them first, then the pane if there is
    // one, and the counts add up.
    if (message.id == MsgOpenEditorPage || message.id == MsgCloseEditorPage)
        return Handle(message) + (pane_ ? Send(pane_, message) : 0);
    if (message.id == MsgFocusNextRow) FocusNextRow(message.ParamAs<ValueField>());
    return TreeGrid::Dispatch(message);
}

int32_t PropertySheet::Handle(const Message& message) {
    const int32_t count = TreeGrid::Handle(message);
    if (message.id != MsgValueChanged) return count;
    OnFieldChanged(message.ParamAs<const void>());
    return count + 1;
}

TreeDocument* PropertySheet::Document() const { return pane_ ? pane_->Document() : nullptr; }

std::vector<PropertyGroup*> PropertySheet::SelectedItems() const {
    std::vector<PropertyGroup*> items;
    TreeDocument* document = Document();
    if (document == nullptr) return items;
    // The document's walk runs to its end before the caller touches an item, so no update happens
    // in the middle of it.
    for (PropertyGroup* item = document->NextSelected(SelectionWalk::Restart); item;
         item = document->NextSelected(SelectionWalk::Continue))
        items.push_back(item);
    return items;
}

// Every selected item hears of the edit; the rows stay bound to the edited item alone.
void PropertySheet::OnFieldChanged(const void* value) {
    TreeDocument* document = Document();
    if (document == nullptr) return;
    const std::vector<PropertyGroup*> items = SelectedItems();
    if (items.empty()) {
        document->NotifyViews(pane_, ChangeFlag::Tree | ChangeFlag::Values);
        return;
    }
    // Row numbers start at 1, so 0 stands for no numbered row; the base RowOfField returns 0 for
    // every value.
    const int32_t rowId = edited_ ? RowOfField(edited_, value) : 0;
    uint32_t mask = 0;
    // The masks are merged so that the views are notified once, however many items are selected.
    for (PropertyGroup* item : items) mask |= item->Update(document->CurrentTime(), rowId);
    document->NotifyViews(pane_, mask | ChangeFlag::Values);
}

int32_t PropertySheet::RowOfField(PropertyGroup*, const void*) { return 0; }

void PropertySheet::ShowProgress(const char* text, uint32_t position, uint32_t minimum, uint32_t maximum) {
    TreeDocument* document = Document();
    if (document == nullptr) return;
    document->Status().SetText(text);
    document->Status().SetRange(minimum, maximum);
    document->Status().SetPosition(position);
}

// Rows -------------------------------------------------------------------------------------

PropertyRow& PropertySheet::MakeRootRow() {
    root_ = std::make_unique<PropertyRow>(this);
    // AddRow counts on from here, so building the same rows in the same order gives them the same
    // identifiers again.
    nextRowId_ = 1;
    return *root_;
}

void PropertySheet::NumberRows(PropertyRow& row) {
    // The parent comes before its children: a first row that brings three components gets 1, they
    // get 2 to 4, and the next row added gets 5.
    row.SetRowId(nextRowId_++);
    for (PropertyRow* child = row.FirstChildRow(); child; child = child->NextSiblingRow()) NumberRows(*child);
}

std::vector<PropertyRow*> PropertySheet::AllRows() const {
    std::vector<PropertyRow*> rows;
    if (root_ == nullptr) return rows;
    std::vector<PropertyRow*> pending;
    for (PropertyRow* top = root_->FirstChildRow(); top; top = top->NextSiblingRow()) pending.push_back(top);
    // Reversed so that pop_back takes the first row first: with A (children B and C) followed by
    // D, the result is A, B, C, D.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        PropertyRow* row = pending.back();
        pending.pop_back();
        rows.push_back(row);
        std::vector<PropertyRow*> children;
        for (PropertyRow* child = row->FirstChildRow(); child; child = child->NextSiblingRow()) children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return rows;
}

void PropertySheet::PlaceTopRows() {
    if (root_ == nullptr) return;
    // Rows already in this grid are passed over, so binding again doesn't place them twice.
    for (PropertyRow* top = root_->FirstChildRow(); top; top = top->NextSiblingRow())
        if (top->ParentGrid() != this) SetTreeCell(nullptr, 0, top);
}

// Deepest rows first, so no row outlives the parent it is linked to; a row takes its
// editor with it.
void PropertySheet::DeleteRowTree() {
    // Collected before the first delete, since the walk reads the links held by the rows
    // themselves.
    std::vector<PropertyRow*> rows = AllRows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) delete *it;
    root_.reset();
}

void PropertySheet::ClearRows() {
    // The base is named because the plain call would reach the override, which calls ClearRows
    // again without end. The grid must let go of the cells before the rows are deleted.
    TreeGrid::RemoveAllCells();
    edited_ = nullptr;
    DeleteRowTree();
    SetFirstVisibleRow(FirstDataRow());
}

void PropertySheet::RemoveAllCells() { ClearRows(); }

// Binding ----------------------------------------------------------------------------------

std::vector<int32_t> PropertySheet::SelectedRowIds() const {
    std::vector<int32_t> ids;
    for (const PropertyRow* row : AllRows())
        if (row->IsSelected()) ids.push_back(row->RowId());
    return ids;
}

void PropertySheet::BindItem(PropertyGroup* item) {
    if (item == nullptr) {
        edited_ = nullptr;
        return;
    }
    // A later item doesn't replace the edited one, so moving to a new selection has to begin with
    // a null bind.
    if (edited_ == nullptr) edited_ = item;
    item->OpenRows() = SelectedRowIds();
}

bool PropertySheet::SelectRow(Field* row, bool selected) {
    // When the grid returns false, neither the row nor an item's list is touched. The base is
    // named because this class's override leads straight back here.
    if (!TreeGrid::SetCellSelected(row, selected)) return false;
    row->SetRowSelected(selected);
    const auto* propertyRow = dynamic_cast<const PropertyRow*>(row);
    if (propertyRow == nullptr) return true;
    const int32_t id = propertyRow->RowId();
    for (PropertyGroup* item : SelectedItems()) {
        std::vector<int32_t>& open = item->OpenRows();
        const auto at = std::find(open.begin(), open.end(), id);
        // The search keeps an identifier from being listed twice. push_back may invalidate the
        // iterator, but the next test then stops at !selected without using it.
        if (selected && at == open.end()) open.push_back(id);
        if (!selected && at != open.end()) open.erase(at);
    }
    return true;
}

bool PropertySheet::SetCellSelected(Field* cell, bool selected) { return SelectRow(cell, selected); }

// Focus and layout -------------------------------------------------------------------------

void PropertySheet::FocusNextRow(ValueField* editor) {
    if (editor == nullptr || editor->ParentGrid() != this) return;
    const int32_t column = editor->ColumnIndex();
    const int32_t start = editor->FocusControl() ? editor->RowIndex() : FirstDataRow();
    Field* cell = nullptr;
    if (Control* target = NextFocusTarget(column, start, &cell)) {
        target->SetFocus();
        EnsureCellVisible(cell);
    }
}

// At most one pass over the rows, however few there are.
Control* PropertySheet::NextFocusTarget(int32_t column, int32_t start, Field** cell) {
    const int32_t first = FirstDataRow();
    const int32_t count = RowCount();
    if (count <= first) return nullptr;
    int32_t row = start;
    for (int32_t step = 0; step < count; ++step) {
        // With 5 rows, first data row 1 and start 3, the walk tries 4, 1 and 2, then meets 3 and
        // stops; the start row itself is not tried.
        row = row + 1 >= count ? first : row + 1;
        if (row == start) return nullptr;
        auto* field = dynamic_cast<ValueField*>(CellAt(row, column));
        if (Control* target = field ? field->FocusControl() : nullptr) {
            *cell = field;
            return target;
        }
    }
    return nullptr;
}

void PropertySheet::OnResize(Size size) {
    TreeGrid::OnResize(size);
    Layout(size);
}

// The kind is a flag of its own: an item sheet that happens to show as many rows as it has
// columns keeps its two columns.
void PropertySheet::Layout(Size size) {
    if (layout_ == SheetLayout::SingleCell) {
        SetColumnWidth(0, size.width);
        if (GridRow* row = RowAt(0)) {
            row->preferredHeight = size.height;
            row->SetHeight(size.height);
        }
        return;
    }
    // Integer halves: a width of 101 gives 50 and 50, leaving one pixel uncovered.
    SetColumnWidth(0, size.width / 2);
    SetColumnWidth(1, size.width / 2);
}
