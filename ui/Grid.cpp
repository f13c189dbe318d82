/*
 * Keeps a table of cells as row and column records and turns mouse and key messages into
 * selection, resizing and cell menus. A press grabs an edge or clicks a cell, moves drag that edge
 * or extend the selection, and the release applies the new size or settles the range from anchor_
 * to lastCell_. Cells point back to their row, column and grid, and SetCell and UnlinkCell keep
 * both directions in step. The row list has one cursor, which At sets and Next moves on, so code
 * that looks up a row must not run inside a walk of the rows.
 */
#include "ui/Grid.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "platform/PanelInput.h"
#include "ui/PopupMenu.h"

namespace {

constexpr int32_t kColumnEdgeBefore = 2;  // a press this far left of a column's edge ...
constexpr int32_t kColumnEdgeAfter = 1;   // ... or this far right of it grabs the edge
constexpr int32_t kRowEdgeReach = 1;
constexpr int32_t kAutoStepDistance = 10;
// A column edge is grabbed from 2 px before it to 1 px after it, so stepping back 2 finds the item
// that ends there: for an edge at 50, a press at 51 gives 49.
constexpr int32_t kResizedOffset = 2;  // the resized column or row is the one holding start - 2
constexpr int32_t kMinColumnWidth = 14;
constexpr int32_t kMinRowHeight = 17;

}  // namespace

Grid::Grid(Control* parent) : Control(parent) { SetFocusable(true); }

Grid::Grid(Control* parent, const Grid& model) : Grid(parent) {
    defaultRowHeight_ = model.defaultRowHeight_;
    // SetStyle derives both resize flags from the style, so it must run before the model's own
    // flags are copied below. Rows, columns and cells are not taken over.
    SetStyle(model.style_);
    bodyBackground_ = model.bodyBackground_;
    bodySecondary_ = model.bodySecondary_;
    selectionColour_ = model.selectionColour_;
    headerBackground_ = model.headerBackground_;
    headerText_ = model.headerText_;
    horizontalAllowed_ = model.horizontalAllowed_;
    verticalAllowed_ = model.verticalAllowed_;
    columnResize_ = model.columnResize_;
    rowResize_ = model.rowResize_;
}

// The cells are children and are destroyed after this body has run: they must not reach
// back into the records.
Grid::~Grid() {
    ForgetAllCells();
    for (GridRow* row = rows_.First(); row; row = rows_.Next()) delete row;
    rows_.Clear();
    for (GridColumn* column = columns_.First(); column; column = columns_.Next()) delete column;
    columns_.Clear();
}

int32_t Grid::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    switch (message.id) {
    case MsgPrimaryPress: OnPress(Qualifiers(), *message.DataAs<const Point>()); return count + 1;
    case MsgPrimaryRelease: OnRelease(Qualifiers(), *message.DataAs<const Point>()); return count + 1;
    case MsgBothPress: OpenCellMenu(Qualifiers(), *message.DataAs<const Point>()); return count + 1;
    case MsgMouseMove: OnMouseMove(Qualifiers(), *message.DataAs<const Point>()); return count + 1;
    case MsgPaint: OnPaint(); return count + 1;
    case MsgResized: OnResize(*message.ParamAs<const Size>()); return count + 1;
    case MsgNotify:
        if (message.data != MsgScrolled) return count;
        if (IsNotificationFrom(message, horizontalBar_)) OnHScroll();
        else if (IsNotificationFrom(message, verticalBar_)) OnVScroll();
        else return count;
        return count + 1;
    default: return count;
    }
}

void Grid::SetStyle(int32_t style) {
    style_ = style;
    // Style 3 rules out dragging column edges, style 2 row edges and style 4 both; whatever the
    // flags held before is overwritten.
    columnResize_ = style != 3 && style != 4;
    rowResize_ = style != 2 && style != 4;
}

// Rows and columns --------------------------------------------------------------------------

GridRow* Grid::MakeDefaultRow() const {
    auto* row = new GridRow;
    row->preferredHeight = defaultRowHeight_;
    row->height = defaultRowHeight_;
    return row;
}

GridRow* Grid::AddRowOfHeight(int32_t height) {
    auto* row = new GridRow;
    row->preferredHeight = height;
    row->height = height;
    rows_.Append(row);
    return row;
}

GridRow* Grid::AddRow() {
    // Keeps the heights a new GridRow starts with, not defaultRowHeight_.
    auto* row = new GridRow;
    rows_.Append(row);
    return row;
}

GridRow* Grid::InsertRow(int32_t index) {
    assert(index >= 0);
    GridRow* row = MakeDefaultRow();
    // At also sets the cursor that InsertBeforeCursor uses; past the end it finds nothing and the
    // row is appended.
    if (rows_.At(index)) {
        rows_.InsertBeforeCursor(row);
        // The current row keeps its record: with row 3 current, an insertion at 2 makes it row 4.
        if (currentRow_ >= index) ++currentRow_;
    } else {
        rows_.Append(row);
    }
    return row;
}

std::vector<GridRow*> Grid::InsertRowsBelow(int32_t index, int32_t count) {
    std::vector<GridRow*> made;
    for (int32_t i = 0; i < count; ++i) made.push_back(MakeDefaultRow());
    const GridRow* at = rows_.At(index);
    assert(at);
    // Next moves the cursor to the row below index, before which the new rows go; without one they
    // are appended.
    if (at == nullptr || rows_.Next() == nullptr) {
        for (GridRow* row : made) rows_.Append(row);
    } else {
        // Each insertion lands before the one made just before it: insert the last first.
        for (auto it = made.rbegin(); it != made.rend(); ++it) rows_.InsertBeforeCursor(*it);
    }
    if (currentRow_ > index) currentRow_ += count;
    return made;
}

void Grid::RemoveRow(int32_t index) { DeleteRows(index, 1); }

// The cells are taken out before any record goes, since hiding a cell calls out to it; the
// records then leave the list in one pass from the first.
void Grid::DeleteRows(int32_t first, int32_t count) {
    if (first < 0 || count <= 0) return;
    std::vector<GridRow*> doomed;
    for (GridRow* row = rows_.At(first); row && static_cast<int32_t>(doomed.size()) < count; row = rows_.Next())
        doomed.push_back(row);
    for (GridRow* row : doomed) {
        const std::vector<Field*> cells(row->Cells().begin(), row->Cells().end());
        for (Field* cell : cells)
            if (cell && cell->grid_ == this) UnlinkCell(cell, Unlink::Quiet);
    }
    // Unlinking may have moved the cursor, so it is set back to the first doomed row.
    rows_.At(first);
    for (GridRow* row : doomed) {
        // A row that is not under the cursor is looked up again, and one that has left the list
        // meanwhile is skipped rather than deleted twice.
        if (rows_.Current() != row && rows_.IndexOf(row) < 0) continue;
        rows_.RemoveCurrent();
        delete row;
    }
    const auto removed = static_cast<int32_t>(doomed.size());
    // With rows 2 to 4 deleted, current row 6 becomes 3, 3 becomes -1 (none) and 1 stays.
    if (currentRow_ >= first + removed) currentRow_ -= removed;
    else if (currentRow_ >= first) currentRow_ = -1;
}

GridColumn* Grid::AddColumn() {
    auto* column = new GridColumn;
    columns_.Append(column);
    return column;
}

GridColumn* Grid::AddColumnOfWidth(int32_t width) {
    GridColumn* column = AddColumn();
    column->preferredWidth = width;
    column->width = width;
    return column;
}

GridColumn* Grid::AddTitledColumn(const char* title) {
    GridColumn* column = AddColumn();
    SetColumnTitle(ColumnCount() - 1, title);
    if (rows_.IsEmpty()) AddRowOfHeight(defaultRowHeight_);
    return column;
}

GridColumn* Grid::AddTitledColumnOfWidth(const char* title, int32_t width) {
    GridColumn* column = AddColumnOfWidth(width);
    SetColumnTitle(ColumnCount() - 1, title);
    if (rows_.IsEmpty()) AddRowOfHeight(defaultRowHeight_);
    return column;
}

GridColumn* Grid::SetColumnWidth(int32_t index, int32_t width) {
    GridColumn* column = columns_.At(index);
    if (column == nullptr) return nullptr;
    column->preferredWidth = width;
    column->width = width;
    return column;
}

void Grid::SetColumnTitle(int32_t index, const char* title) {
    Field* cell = CellAt(0, index);
    if (cell == nullptr) {
        cell = new Field(this);
        SetCellAt(0, index, cell);
    }
    cell->SetFocusable(false);
    cell->SetSelectable(false);
    cell->SetLabel(title);
    hasHeader_ = true;
    // Row 0 is now the header, so the first visible data row cannot be 0.
    firstVisibleRow_ = std::max(firstVisibleRow_, 1);
}

// Cells --------------------------------------------------------------------------------------

Field* Grid::CellAt(int32_t row, int32_t column) {
    const GridRow* record = row >= 0 ? rows_.At(row) : nullptr;
    return record ? record->CellAt(column) : nullptr;
}

Field* Grid::CurrentCell() {
    if (currentRow_ < FirstDataRow() || currentColumn_ < 0) return nullptr;
    return CellAt(currentRow_, currentColumn_);
}

void Grid::SetCellAt(int32_t row, int32_t column, Field* field) {
    // An index without a row gives null, for which SetCell appends one: in a grid of 3 rows, a
    // cell put at row 7 lands in row 3.
    SetCell(row >= 0 ? rows_.At(row) : nullptr, column, field);
}

void Grid::RemoveCellAt(int32_t row, int32_t column) {
    if (GridRow* record = row >= 0 ? rows_.At(row) : nullptr) RemoveCell(record, column);
}

void Grid::SetCell(GridRow* row, int32_t column, Field* field) {
    if (field == nullptr) return;
    GridColumn* columnRecord = columns_.At(column);
    assert(columnRecord && "SetCell into a column that does not exist");
    if (columnRecord == nullptr) return;
    if (row == nullptr) {
        row = MakeDefaultRow();
        // Marks the row for RemoveAllCells, which deletes such rows once they are empty.
        row->autoCreated = true;
        rows_.Append(row);
    }
    Field* old = row->CellAt(column);
    const bool takesRect = old != nullptr;
    const Rect rect = old ? old->GetRect() : Rect{};
    if (old && old != field) UnlinkCell(old, Unlink::Notify);
    // Also covers a field set again into its own cell: it is unlinked here and stored anew below,
    // so that it does not fill two slots.
    if (field->grid_) field->grid_->UnlinkCell(field, Unlink::Notify);
    field->row_ = row;
    field->column_ = columnRecord;
    field->grid_ = this;
    field->SetParent(this);
    if (takesRect) field->SetRect(rect);
    row->StoreCell(column, field);
    // Sent last, when the field's row, column, grid, parent and slot are all set for its handler
    // to use.
    Send(field, {MsgCellPlaced});
}

void Grid::RemoveCell(GridRow* row, int32_t column) {
    if (row == nullptr) return;
    if (Field* cell = row->CellAt(column)) UnlinkCell(cell, Unlink::Notify);
}

void Grid::UnlinkCell(Field* cell, Unlink how) {
    // Notify tells the cell while it is still linked, Quiet only hides it, and Forget does neither
    // because the cell is being destroyed.
    if (how == Unlink::Notify) Send(cell, {MsgCellRemoved});
    if (how != Unlink::Forget) cell->SetHidden(true);
    // The cell's handlers may have taken it out meanwhile.
    if (cell->grid_ != this) return;
    GridRow* row = cell->row_;
    for (int32_t i = 0; i < static_cast<int32_t>(row->Capacity()); ++i)
        if (row->CellAt(i) == cell) row->StoreCell(i, nullptr);
    // The three back pointers are set and cleared together, so a cell whose grid_ is set also has
    // a row.
    cell->row_ = nullptr;
    cell->column_ = nullptr;
    cell->grid_ = nullptr;
    cell->SetCurrentMarker(false);
    // A stale anchor_ or lastCell_ would be dereferenced by the next range selection.
    if (anchor_ == cell) anchor_ = nullptr;
    if (lastCell_ == cell) lastCell_ = nullptr;
}

// ~Field calls this so that the row slot, anchor_ and lastCell_ do not keep a pointer to the
// destroyed cell.
void Grid::ForgetCell(Field* cell) { UnlinkCell(cell, Unlink::Forget); }

void Grid::ForgetAllCells() {
    // The slots in the rows keep their pointers, so the records have to go right after this. With
    // grid_ null, ~Field no longer calls back into the grid.
    for (GridRow* row = rows_.First(); row; row = rows_.Next())
        for (Field* cell : row->Cells())
            if (cell) {
                cell->row_ = nullptr;
                cell->column_ = nullptr;
                cell->grid_ = nullptr;
            }
    anchor_ = nullptr;
    lastCell_ = nullptr;
}

// Cells are collected first: removing one calls out to it, and its handlers may walk the rows.
void Grid::RemoveAllCells() {
    std::vector<Field*> cells;
    int32_t index = 0;
    for (GridRow* row = rows_.First(); row; row = rows_.Next(), ++index) {
        if (hasHeader_ && index == 0) continue;
        for (Field* cell : row->Cells())
            if (cell) cells.push_back(cell);
    }
    for (Field* cell : cells)
        if (cell->grid_ == this) UnlinkCell(cell, Unlink::Notify);
    std::vector<int32_t> emptied;
    index = 0;
    for (GridRow* row = rows_.First(); row; row = rows_.Next(), ++index)
        if (row->autoCreated && row->IsEmpty()) emptied.push_back(index);
    // Runs from the last index down, so that the indices still to come stay right: with rows 2 and
    // 5 emptied, deleting 2 first would move 5 to 4.
    for (auto it = emptied.rbegin(); it != emptied.rend(); ++it) DeleteRows(*it, 1);
    InvalidateAndRedraw();
}

bool Grid::SetAllSelected(bool selected) {
    bool changed = false;
    for (GridRow* row = rows_.First(); row; row = rows_.Next())
        if (row->SetAllSelected(selected)) changed = true;
    return changed;
}

bool Grid::IsCellSelectable(Field* cell) { return cell && cell->IsSelectable(); }

bool Grid::SetCellSelected(Field* cell, bool selected) { return cell && cell->SetSelected(selected); }

// Current row -------------------------------------------------------------------------------

bool Grid::SetCurrentRow(int32_t row) {
    if (row < 0 || (hasHeader_ && row == 0) || row >= RowCount()) return false;
    if (row != currentRow_) {
        ClearMarkerOfRow(currentRow_);
        currentRow_ = row;
        // At finds a row here, as the range was checked above. Only the row's first cell carries
        // the marker, and a row without cells shows none.
        if (Field* first = rows_.At(row)->FirstCell()) {
            first->SetCurrentMarker(true);
            first->InvalidateAndRedraw();
        }
    }
    currentColumn_ = 0;
    return true;
}

void Grid::ClearMarkerOfRow(int32_t index) {
    const GridRow* row = index >= 0 ? rows_.At(index) : nullptr;
    Field* first = row ? row->FirstCell() : nullptr;
    if (first == nullptr) return;
    first->SetCurrentMarker(false);
    first->InvalidateAndRedraw();
}

int32_t Grid::StepRow(Step step, Field** cell) {
    // Looks for the nearest row that has a cell in the current column, skipping those without, and
    // leaves the current row alone. Callers may use *cell only when the result is not -1.
    const int32_t column = std::max(currentColumn_, 0);
    const int32_t first = FirstDataRow();
    if (step == Step::Down) {
        // With no current row (-1) and first data row 1, Down starts at row 1, while Up has
        // nowhere to go.
        int32_t index = std::max(currentRow_ + 1, first);
        for (GridRow* row = rows_.At(index); row; row = rows_.Next(), ++index)
            if ((*cell = row->CellAt(column))) return index;
        return -1;
    }
    int32_t index = currentRow_ - 1;
    if (index < first) return -1;
    for (GridRow* row = rows_.At(index); row && index >= first; row = rows_.Prev(), --index)
        if ((*cell = row->CellAt(column))) return index;
    return -1;
}

// Selection ---------------------------------------------------------------------------------

void Grid::ClickCell(Field* cell) {
    lastCell_ = nullptr;
    if (cell == nullptr) return;
    const int32_t qualifiers = Qualifiers();
    if (multiSelect_ && (qualifiers & kQualifierShift)) {
        if (anchor_ == nullptr) anchor_ = cell;
        lastCell_ = cell;
    } else {
        anchor_ = cell;
        lastCell_ = cell;
        const bool adding = multiSelect_ && (qualifiers & kQualifierControl);
        // Clearing comes before the toggle below, so in an exclusive grid a plain click on a
        // selected cell selects it again instead of turning it off.
        if (exclusive_ && !adding) SetAllSelected(false);
    }
    if (IsCellSelectable(cell)) SetCellSelected(cell, !anchor_->IsSelected());
}

void Grid::DragSelectCell(Field* cell) {
    lastCell_ = cell;
    if (IsCellSelectable(cell)) SetCellSelected(cell, true);
}

void Grid::SelectAnchorRange() {
    if (anchor_ == nullptr || lastCell_ == nullptr) return;
    // Works in either direction: an anchor in row 5 and a last cell in row 2 cover rows 2 to 5.
    const int32_t a = IndexOfRow(anchor_->row_);
    const int32_t b = IndexOfRow(lastCell_->row_);
    if (a < 0 || b < 0) return;
    // The range copies the anchor's state, so it deselects when the anchor is off. The state is
    // read first because the anchor may itself be among the cells set.
    const bool selected = anchor_->IsSelected();
    // Collected first because SetSelected is virtual and an override may move the cursor of rows_.
    std::vector<Field*> firsts;
    int32_t index = std::min(a, b);
    for (GridRow* row = rows_.At(index); row && index <= std::max(a, b); row = rows_.Next(), ++index)
        if (Field* first = row->FirstCell()) firsts.push_back(first);
    for (Field* first : firsts)
        if (IsCellSelectable(first)) SetCellSelected(first, selected);
}

// Keys --------------------------------------------------------------------------------------

bool Grid::OnKeyDown(int32_t key) {
    const bool hasDataRows = RowCount() > FirstDataRow();
    const bool shift = (Qualifiers() & kQualifierShift) != 0;
    if (key == ' ' && hasDataRows) {
        // Shift+Space leaves anchor_ and lastCell_ as earlier steps set them, so it applies the
        // range that Shift and the arrows have spanned.
        if (!shift) ClickCell(CurrentCell());
        SelectAnchorRange();
        SetCurrentRow(currentRow_);
        NotifySelection();
        return true;
    }
    if ((key == kKeyUp || key == kKeyDown) && hasDataRows) {
        Field* cell = nullptr;
        const int32_t row = StepRow(key == kKeyUp ? Step::Up : Step::Down, &cell);
        if (row < 0) return true;
        EnsureCellVisible(cell);
        SetCurrentRow(row);
        if (shift) DragSelectCell(cell);
        return true;
    }
    return Control::OnKeyDown(key);
}

// Mouse -------------------------------------------------------------------------------------

void Grid::OnPress(int32_t, Point point) {
    pressed_ = true;
    dragMode_ = GridDrag::None;
    // Edges win over cells, so a press close to an edge does not change the selection.
    if (!StartResize(point)) {
        const int32_t row = RowIndexAtY(point.y - cellArea_.top);
        Field* cell = CellAt(row, ColumnIndexAtX(point.x - cellArea_.left));
        ClickCell(cell);
        if (cell) SetCurrentRow(row);
    }
    // Moves and the release must arrive even when the pointer leaves the grid; otherwise pressed_
    // could stay set and AutoScroll would get no points outside.
    SetCapture();
}

// Column edges are tried before row edges. An edge found here may have no column or row on
// its left or above it (those scrolled out have size 0): the resize then does nothing.
bool Grid::StartResize(Point point) {
    const int32_t x = point.x - cellArea_.left;
    const int32_t y = point.y - cellArea_.top;
    bool found = false;
    if (columnResize_) {
        int32_t edge = 0;
        for (const GridColumn* column = columns_.First(); column && !found; column = columns_.Next()) {
            edge += column->width;
            // An edge at 50 is grabbed from 48 to 51, and the first match from the left wins.
            found = x >= edge - kColumnEdgeBefore && x <= edge + kColumnEdgeAfter;
        }
        if (found) dragMode_ = GridDrag::ColumnResize;
    }
    if (!found && rowResize_) {
        int32_t edge = 0;
        for (const GridRow* row = rows_.First(); row && !found; row = rows_.Next()) {
            edge += row->height;
            found = std::abs(y - edge) <= kRowEdgeReach;
        }
        if (found) dragMode_ = GridDrag::RowResize;
    }
    if (found) {
        dragStart_ = point;
        dragPosition_ = point;
    }
    return found;
}

void Grid::OnMouseMove(int32_t, Point point) {
    if (!pressed_) return;
    if (dragMode_ != GridDrag::None) {
        // The sizes stay as they are until the release; a move only shifts the drag position and
        // repaints.
        dragPosition_ = point;
        InvalidateAndRedraw();
        return;
    }
    if (!multiSelect_) return;
    if (!ContainsPoint(point)) {
        AutoScroll(point);
        return;
    }
    const int32_t row = RowIndexAtY(point.y - cellArea_.top);
    Field* cell = CellAt(row, ColumnIndexAtX(point.x - cellArea_.left));
    if (cell && row >= FirstDataRow()) SelectAt(row, cell);
}

// Outside the grid a drag selection steps one row further each time the pointer has gone
// another 10 px beyond the last step.
void Grid::AutoScroll(Point point) {
    Step step;
    // After a step at y 205 the next one down needs y above 215; lastAutoStepY_ holds where the
    // last step happened.
    if (point.y > LocalBounds().bottom && point.y > lastAutoStepY_ + kAutoStepDistance) step = Step::Down;
    else if (point.y < 0 && point.y < lastAutoStepY_ - kAutoStepDistance) step = Step::Up;
    else return;
    lastAutoStepY_ = point.y;
    Field* cell = nullptr;
    const int32_t row = StepRow(step, &cell);
    if (row >= 0) SelectAt(row, cell);
}

void Grid::SelectAt(int32_t row, Field* cell) {
    SetCurrentRow(row);
    EnsureCellVisible(cell);
    DragSelectCell(cell);
}

void Grid::OnRelease(int32_t, Point point) {
    if (!pressed_) return;
    ReleaseCapture();
    pressed_ = false;
    // The drag is ended before the resize, so that the repaint asked for afterwards finds none in
    // progress.
    const GridDrag drag = dragMode_;
    dragMode_ = GridDrag::None;
    if (drag == GridDrag::ColumnResize) {
        if (point.x == dragStart_.x) return;
        ResizeColumn(dragStart_.x, point.x);
        Control* parent = ParentControl();
        if (parent == nullptr) parent = this;
        parent->Invalidate();
        parent->RequestRedraw();
        return;
    }
    if (drag == GridDrag::RowResize) {
        if (point.y == dragStart_.y) return;
        ResizeRow(dragStart_.y, point.y);
        InvalidateAndRedraw();
        return;
    }
    // After a plain click the range is one row, whose first cell takes the state of the clicked
    // cell. When the button is let go beside the cells the range is not applied, but
    // NotifySelection still runs.
    if (CellAt(RowIndexAtY(point.y - cellArea_.top), ColumnIndexAtX(point.x - cellArea_.left))) SelectAnchorRange();
    NotifySelection();
}

// The menu opens with no size at the pointer and sizes itself to its entries when shown.
void Grid::OpenCellMenu(int32_t, Point point) {
    const int32_t row = RowIndexAtY(point.y - cellArea_.top);
    if (row < 0 || (hasHeader_ && row == 0)) return;
    SetCurrentRow(row);
    Field* cell = CellAt(row, ColumnIndexAtX(point.x - cellArea_.left));
    PopupMenu* menu = cell ? cell->ContextMenu() : nullptr;
    if (menu == nullptr) return;
    Control* parent = menu->ParentControl();
    const Point at = parent ? parent->PanelToLocal(LocalToPanel(point)) : point;
    // Edges are inclusive, so a right edge of at.x - 1 means width 0: the point (30, 40) gives 30
    // to 29 and 40 to 39.
    menu->SetRect({at.x, at.x - 1, at.y, at.y - 1});
    KillFocus();
    menu->SetHidden(false);
    menu->SetFocus();
    menu->SetCapture();
}

void Grid::ResizeColumn(int32_t start, int32_t end) {
    const int32_t index = ColumnIndexAtX(start - kResizedOffset - cellArea_.left);
    GridColumn* column = index >= 0 ? columns_.At(index) : nullptr;
    if (column == nullptr) return;
    const int32_t widest = cellArea_.right - cellArea_.left;
    column->mode = SizeMode::Fixed;
    // The minimum is applied last and wins over a narrower cell area: a column 60 wide dragged
    // from 100 to 40 would be 0 and becomes 14.
    column->SetWidth(std::max(kMinColumnWidth, std::min(column->width + end - start, widest)));
    FitColumns(index);
}

void Grid::ResizeRow(int32_t start, int32_t end) {
    const int32_t index = RowIndexAtY(start - kResizedOffset - cellArea_.top);
    GridRow* row = index >= 0 ? rows_.At(index) : nullptr;
    if (row == nullptr) return;
    // Both edges belong to the area: top 0 and bottom 99 make 100.
    const int32_t tallest = cellArea_.bottom - cellArea_.top + 1;
    row->mode = SizeMode::Fixed;
    row->SetHeight(std::max(kMinRowHeight, std::min(row->height + end - start, tallest)));
    FitRows();
}
