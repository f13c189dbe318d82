// The grid's layout: sizes from scrolling and fitting, the scroll bars, and scrolling a cell
// into view.

#include <algorithm>

#include "ui/Grid.h"

namespace {

constexpr int32_t kDefaultColumnStep = 100;

}  // namespace

// Geometry ----------------------------------------------------------------------------------

int32_t Grid::RowIndexAtY(int32_t y) {
    int32_t sum = 0;
    int32_t index = 0;
    for (const GridRow* row = rows_.First(); row; row = rows_.Next(), ++index) {
        const int32_t previous = sum;
        sum += row->height;
        if (previous < y && y <= sum) return index;
    }
    return -1;
}

int32_t Grid::ColumnIndexAtX(int32_t x) {
    int32_t sum = 0;
    int32_t index = 0;
    for (const GridColumn* column = columns_.First(); column; column = columns_.Next(), ++index) {
        const int32_t previous = sum;
        sum += column->width;
        if (previous < x && x <= sum) return index;
    }
    return -1;
}

int32_t Grid::TotalRowHeight() {
    int32_t sum = 0;
    for (const GridRow* row = rows_.First(); row; row = rows_.Next())
        if (row->FitsCells()) sum += row->height;
    return sum;
}

int32_t Grid::TotalColumnWidth() {
    int32_t sum = 0;
    for (const GridColumn* column = columns_.First(); column; column = columns_.Next()) sum += column->width;
    return sum;
}

int32_t Grid::HeaderHeight() {
    const GridRow* header = hasHeader_ ? rows_.First() : nullptr;
    return header ? header->height : 0;
}

int32_t Grid::NaturalRowsTotal() {
    int32_t sum = 0;
    int32_t index = 0;
    for (GridRow* row = rows_.First(); row; row = rows_.Next(), ++index)
        if (index >= FirstDataRow()) sum += row->NaturalHeight();
    return sum;
}

int32_t Grid::PreferredColumnsTotal() {
    int32_t sum = 0;
    for (const GridColumn* column = columns_.First(); column; column = columns_.Next()) sum += column->preferredWidth;
    return sum;
}

// Layout ------------------------------------------------------------------------------------

void Grid::UpdateLayout() {
    layoutChanged_ = false;
    ApplyScrolling();
    if (!UpdateScrollBars()) return;
    ApplyScrolling();
    layoutChanged_ = true;
}

// Scrolling collapses what lies before the first visible row and column, gives the rest
// back their sizes within the cell area, and then fits both to the area.
void Grid::ApplyScrolling() {
    if (RowIndexAtY(2) < 0) return;
    if (cellArea_.bottom < 0) UpdateScrollBars();
    const int32_t w = cellArea_.right - cellArea_.left + 1;
    const int32_t h = cellArea_.bottom - cellArea_.top;
    ScrollColumns(w);
    ScrollRows(h);
    // The row or column that scrolling brought back was collapsed: it regains its size.
    if (firstVisibleColumn_ < lastFirstColumn_)
        if (GridColumn* column = columns_.At(firstVisibleColumn_))
            column->Assign(std::min(column->preferredWidth, w), SizeMode::Natural);
    if (firstVisibleRow_ < lastFirstRow_)
        if (GridRow* row = rows_.At(firstVisibleRow_)) row->Assign(std::min(row->NaturalHeight(), h + 1), SizeMode::Natural);
    lastFirstColumn_ = firstVisibleColumn_;
    lastFirstRow_ = firstVisibleRow_;
    FitColumns(-1);
    FitRows();
}

void Grid::ScrollColumns(int32_t w) {
    int32_t index = 0;
    for (GridColumn* column = columns_.First(); column; column = columns_.Next(), ++index) {
        if (index < firstVisibleColumn_) {
            column->Assign(0, SizeMode::Clipped);
        } else if (column->mode == SizeMode::Clipped) {
            const bool cut = column->preferredWidth > w;
            column->Assign(cut ? w : column->preferredWidth, cut ? SizeMode::Clipped : SizeMode::Natural);
        } else if (column->preferredWidth > w) {
            column->Assign(w, SizeMode::Clipped);
        }
    }
}

// The header row keeps its height whatever the scrolling.
void Grid::ScrollRows(int32_t h) {
    int32_t index = 0;
    for (GridRow* row = rows_.First(); row; row = rows_.Next(), ++index) {
        if (index < firstVisibleRow_) {
            if (!(hasHeader_ && index == 0)) row->Assign(0, SizeMode::Clipped);
            continue;
        }
        const int32_t natural = row->NaturalHeight();
        if (row->mode == SizeMode::Clipped) {
            const bool cut = natural > h + 1;
            row->Assign(cut ? h + 1 : natural, cut ? SizeMode::Clipped : SizeMode::Natural);
        } else if (natural > h) {
            row->Assign(h + 1, SizeMode::Clipped);
        }
    }
}

// The first column with a width keeps it; the ones after it are cut at the right edge or
// collapsed beyond it, grow back towards their preferred widths while they fit, and the
// last one stretches to the edge. The column just resized keeps its new width.
void Grid::FitColumns(int32_t resized) {
    const int32_t w = cellArea_.right - cellArea_.left + 1;
    const int32_t last = ColumnCount() - 1;
    bool started = false;
    int32_t sum = 0;
    int32_t index = 0;
    for (GridColumn* column = columns_.First(); column; column = columns_.Next(), ++index) {
        if (!started) {
            if (column->width == 0) continue;
            started = true;
            sum = column->width;
            continue;
        }
        if (sum >= w) {
            column->Assign(0, SizeMode::Clipped);
        } else if (sum + column->width > w) {
            column->Assign(w - sum, SizeMode::Clipped);
        } else if (index != resized) {
            if (column->mode != SizeMode::Fixed && column->width < column->preferredWidth) {
                const bool crosses = sum + column->preferredWidth > w;
                column->Assign(crosses ? w - sum : column->preferredWidth,
                               crosses ? SizeMode::Clipped : SizeMode::Natural);
            }
            if (index == last && sum + column->preferredWidth < w) column->Assign(w - sum, SizeMode::Clipped);
        }
        sum += column->width;
    }
}

// Rows below the header are cut at the bottom edge or collapsed beyond it, and grow or
// shrink back to their natural heights while they fit; they are never stretched.
void Grid::FitRows() {
    const int32_t h = cellArea_.bottom - cellArea_.top;
    int32_t sum = HeaderHeight();
    bool started = false;
    int32_t index = 0;
    for (GridRow* row = rows_.First(); row; row = rows_.Next(), ++index) {
        if (index < FirstDataRow()) continue;
        if (!started && row->height == 0) continue;
        started = true;
        if (sum >= h) {
            row->Assign(0, SizeMode::Clipped);
        } else if (sum + row->height > h) {
            row->Assign(h - sum + 1, SizeMode::Clipped);
        } else if (row->mode != SizeMode::Fixed) {
            const int32_t natural = row->NaturalHeight();
            if (row->height < natural) {
                const bool crosses = sum + natural > h;
                row->Assign(crosses ? h - sum + 1 : natural, crosses ? SizeMode::Clipped : SizeMode::Natural);
            } else if (row->height > natural) {
                row->Assign(natural, SizeMode::Natural);
            }
        }
        sum += row->height;
    }
}

// Scroll bars -------------------------------------------------------------------------------

bool Grid::UpdateScrollBars() {
    const int32_t rowsTotal = NaturalRowsTotal();
    const int32_t columnsTotal = PreferredColumnsTotal();
    const bool changed = UpdateBarPresence(rowsTotal, columnsTotal);
    PlaceScrollBars();
    SetBarRanges(rowsTotal, columnsTotal);
    return changed;
}

// A bar that goes away takes the scrolling with it.
bool Grid::UpdateBarPresence(int32_t rowsTotal, int32_t columnsTotal) {
    const bool needVertical = verticalAllowed_ && rowsTotal > 0 && Height() - HeaderHeight() < rowsTotal;
    const bool needHorizontal = horizontalAllowed_ && columnsTotal > 0 && Width() < columnsTotal;
    bool changed = false;
    if (needVertical && verticalBar_ == nullptr) {
        verticalBar_ = new ScrollBar(this);
        verticalBar_->SetVertical(true);
        changed = true;
    } else if (!needVertical && verticalBar_) {
        delete verticalBar_;
        verticalBar_ = nullptr;
        firstVisibleRow_ = FirstDataRow();
        changed = true;
    }
    if (needHorizontal && horizontalBar_ == nullptr) {
        horizontalBar_ = new ScrollBar(this);
        changed = true;
    } else if (!needHorizontal && horizontalBar_) {
        delete horizontalBar_;
        horizontalBar_ = nullptr;
        firstVisibleColumn_ = 0;
        changed = true;
    }
    return changed;
}

// The vertical bar runs down the right edge and the horizontal one along the bottom, each as
// thick as a bar is; the cell area is what they leave.
void Grid::PlaceScrollBars() {
    const Rect bounds = LocalBounds();
    const int32_t right = verticalBar_ ? bounds.right - verticalBar_->Thickness() : bounds.right;
    const int32_t bottom = horizontalBar_ ? bounds.bottom - horizontalBar_->Thickness() : bounds.bottom;
    if (verticalBar_) verticalBar_->SetRect({right + 1, bounds.right, 0, bottom});
    if (horizontalBar_) horizontalBar_->SetRect({0, right, bottom + 1, bounds.bottom});
    cellArea_ = {0, right, 0, bottom};
}

void Grid::FirstVisibleSpans(int32_t& rowStart, int32_t& rowSize, int32_t& columnStart, int32_t& columnSize) {
    rowStart = rowSize = columnStart = columnSize = 0;
    int32_t index = 0;
    for (GridRow* row = rows_.First(); row && index <= firstVisibleRow_; row = rows_.Next(), ++index) {
        if (index < FirstDataRow()) continue;
        const int32_t natural = row->NaturalHeight();
        if (index == firstVisibleRow_) rowSize = natural;
        else rowStart += natural;
    }
    index = 0;
    for (GridColumn* column = columns_.First(); column && index <= firstVisibleColumn_; column = columns_.Next(), ++index) {
        if (index == firstVisibleColumn_) columnSize = column->preferredWidth;
        else columnStart += column->preferredWidth;
    }
}

// The bars count natural heights and preferred widths, so that a position names the row or
// column that starts there; a position inside no first visible row or column moves to the
// start of the first visible one.
void Grid::SetBarRanges(int32_t rowsTotal, int32_t columnsTotal) {
    int32_t rowStart = 0;
    int32_t rowSize = 0;
    int32_t columnStart = 0;
    int32_t columnSize = 0;
    FirstVisibleSpans(rowStart, rowSize, columnStart, columnSize);
    if (verticalBar_) {
        const GridRow* first = rows_.At(firstVisibleRow_);
        verticalBar_->SetStep(first && first->height > 0 ? first->height : defaultRowHeight_);
        verticalBar_->SetRange(0, rowsTotal);
        verticalBar_->SetPage(TotalRowHeight() - HeaderHeight());
        const int32_t position = verticalBar_->Position();
        if (position < rowStart || position >= rowStart + rowSize) verticalBar_->SetPosition(rowStart);
    }
    if (horizontalBar_) {
        const GridColumn* first = columns_.At(firstVisibleColumn_);
        horizontalBar_->SetStep(first && first->width > 0 ? first->width : kDefaultColumnStep);
        horizontalBar_->SetRange(0, columnsTotal);
        horizontalBar_->SetPage(TotalColumnWidth());
        const int32_t position = horizontalBar_->Position();
        if (position < columnStart || position >= columnStart + columnSize) horizontalBar_->SetPosition(columnStart);
    }
}

// The first visible row becomes the one after every data row that lies wholly above the
// bar's position.
void Grid::OnVScroll() {
    if (verticalBar_ == nullptr) return;
    const int32_t position = verticalBar_->Position();
    int32_t count = 0;
    int32_t sum = 0;
    int32_t index = 0;
    for (GridRow* row = rows_.First(); row; row = rows_.Next(), ++index) {
        if (index < FirstDataRow()) continue;
        sum += row->NaturalHeight();
        if (sum > position) break;
        ++count;
    }
    const int32_t oldCount = firstVisibleRow_ - FirstDataRow();
    if (count == oldCount) return;
    firstVisibleRow_ = count + FirstDataRow();
    RepaintFrom(std::min(oldCount, count));
}

void Grid::OnHScroll() {
    if (horizontalBar_ == nullptr) return;
    const int32_t position = horizontalBar_->Position();
    int32_t count = 0;
    int32_t sum = 0;
    for (const GridColumn* column = columns_.First(); column; column = columns_.Next()) {
        sum += column->preferredWidth;
        if (sum > position) break;
        ++count;
    }
    if (count == firstVisibleColumn_) return;
    firstVisibleColumn_ = count;
    RepaintFrom(0);
}

void Grid::OnResize(Size) {
    UpdateLayout();
    InvalidateAndRedraw();
}

// Scrolling a cell into view ----------------------------------------------------------------

bool Grid::IsCellVisible(int32_t row, int32_t column) {
    const Field* cell = CellAt(row, column);
    if (cell == nullptr) return false;
    if (hasHeader_ && row == 0) return true;
    if (row < firstVisibleRow_ || column < firstVisibleColumn_) return false;
    return cell->row_->height >= cell->MinHeight() && cell->column_->width >= cell->MinWidth();
}

// A row lower than its cell needs is brought in by scrolling vertically, anything else
// horizontally. The first visible index that shows the cell is computed from the sizes;
// the position is kept only when the cell then shows.
bool Grid::EnsureCellVisible(Field* cell) {
    if (cell == nullptr || cell->grid_ != this) return false;
    const int32_t row = IndexOfRow(cell->row_);
    const int32_t column = IndexOfColumn(cell->column_);
    if (IsCellVisible(row, column)) return false;
    const bool vertical = cell->row_->height < cell->MinHeight() && verticalBar_;
    if (!vertical && horizontalBar_ == nullptr) return false;
    int32_t& first = vertical ? firstVisibleRow_ : firstVisibleColumn_;
    const int32_t old = first;
    first = vertical ? RowTargetFor(cell, row) : ColumnTargetFor(cell, column);
    UpdateLayout();
    const bool keep = first != old && IsCellVisible(row, column);
    if (!keep) {
        first = old;
        UpdateLayout();
    }
    RepaintFrom(vertical ? FirstDataRow() : 0);
    return keep;
}

// Above the first visible row the cell's row itself becomes first. Below it, the rows above
// the cell's row are taken in, from the nearest upward, while the cell keeps room for its
// minimum height under them.
int32_t Grid::RowTargetFor(Field* cell, int32_t row) {
    if (row < firstVisibleRow_) return row;
    const int32_t h = cellArea_.bottom - cellArea_.top;
    const int32_t lowest = std::max(firstVisibleRow_, FirstDataRow());
    int32_t sum = HeaderHeight();
    int32_t target = row;
    rows_.At(row);
    for (GridRow* above = rows_.Prev(); above && target > lowest; above = rows_.Prev()) {
        const int32_t next = sum + std::min(above->NaturalHeight(), h + 1);
        if (next >= h || next > h + 1 - cell->MinHeight()) break;
        sum = next;
        --target;
    }
    return target;
}

int32_t Grid::ColumnTargetFor(Field* cell, int32_t column) {
    if (column < firstVisibleColumn_) return column;
    const int32_t w = cellArea_.right - cellArea_.left + 1;
    int32_t sum = 0;
    int32_t target = column;
    columns_.At(column);
    for (const GridColumn* left = columns_.Prev(); left && target > firstVisibleColumn_; left = columns_.Prev()) {
        const int32_t next = sum + std::min(left->preferredWidth, w);
        if (next >= w || next > w - cell->MinWidth()) break;
        sum = next;
        --target;
    }
    return target;
}
