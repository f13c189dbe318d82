// Painting the grid: rows of cells, the empty area below them and the resize indicators.

#include <algorithm>
#include <vector>

#include "ui/Grid.h"

namespace {

constexpr PackedRGB kIndicatorColour = PackRGB(0, 0, 0);

// A cell drawn in a row: its column's span and whether the column shows at all.
struct CellSpan {
    Field* cell;
    Rect outer;
    bool shown;
};

}  // namespace

void Grid::InvalidateAndRedraw() {
    Invalidate();
    RequestRedraw();
}

void Grid::OnPaint() {
    FillRect(LocalBounds(), bodyBackground_);
    painting_ = true;
    RepaintFrom(0);
    painting_ = false;
}

void Grid::HideCellsFrom(int32_t firstRow) {
    std::vector<Field*> shown;
    for (const GridRow* row = rows_.At(firstRow); row; row = rows_.Next())
        for (Field* cell : row->Cells())
            if (cell && !cell->IsHidden()) shown.push_back(cell);
    for (Field* cell : shown) cell->SetHidden(true);
}

// Phases: hide the cells from the first row on (the drawing shows those that fit), lay out,
// and start again from the top when the layout changed or the whole grid is being painted.
// The rows are collected before they are drawn, since showing a cell calls out to it.
void Grid::RepaintFrom(int32_t firstRow) {
    firstRow = std::max(firstRow, 0);
    HideCellsFrom(firstRow);
    UpdateLayout();
    if (layoutChanged_ || (painting_ && firstRow != 0)) {
        firstRow = 0;
        HideCellsFrom(0);
        UpdateLayout();
    }
    for (ScrollBar* bar : {verticalBar_, horizontalBar_}) {
        if (bar == nullptr) continue;
        bar->Invalidate();
        if (!painting_) bar->RequestRedraw();
    }
    std::vector<GridRow*> drawn;
    int32_t y = cellArea_.top;
    int32_t index = 0;
    for (GridRow* row = rows_.First(); row; row = rows_.Next(), ++index) {
        if (index < firstRow) y += row->height;
        else drawn.push_back(row);
    }
    for (GridRow* row : drawn) {
        DrawRow(*row, y);
        y += row->height;
    }
    DrawEmptyArea(y);
    if (pressed_ && dragMode_ == GridDrag::ColumnResize) DrawColumnResizeLine();
    if (pressed_ && dragMode_ == GridDrag::RowResize) DrawRowResizeLine();
}

void Grid::RedrawRowAt(int32_t index) {
    if (GridRow* row = index >= 0 ? rows_.At(index) : nullptr) RedrawRow(row);
}

void Grid::RedrawRow(GridRow* row) {
    int32_t top = cellArea_.top;
    for (const GridRow* other = rows_.First(); other; other = rows_.Next()) {
        if (other == row) {
            DrawRow(*row, top);
            return;
        }
        top += other->height;
    }
}

// Cells of collapsed columns, and of a collapsed row, stay hidden.
void Grid::DrawRow(GridRow& row, int32_t top) {
    const bool header = hasHeader_ && rows_.First() == &row;
    std::vector<CellSpan> spans;
    int32_t x = cellArea_.left;
    int32_t index = 0;
    for (const GridColumn* column = columns_.First(); column; column = columns_.Next(), ++index) {
        if (Field* cell = row.CellAt(index)) {
            const Rect outer{x, x + column->width - 1, top, top + row.height - 1};
            spans.push_back({cell, outer, column->width > 0 && row.height > 0});
        }
        x += column->width;
    }
    for (const CellSpan& span : spans) {
        if (span.shown) DrawCell(row, header, span.outer, span.cell);
        else if (!span.cell->IsHidden()) span.cell->SetHidden(true);
    }
}

Rect Grid::InsetCell(const Rect& outer) const {
    Rect inner = outer;
    switch (style_) {
    case 0: inner = {outer.left + 1, outer.right - 1, outer.top + 1, outer.bottom - 1}; break;
    case 2: inner = {outer.left + 1, outer.right - 1, outer.top, outer.bottom}; break;
    case 3: inner = {outer.left, outer.right, outer.top + 2, outer.bottom - 2}; break;
    default: break;
    }
    inner.right = std::max(inner.right, inner.left - 1);
    inner.bottom = std::max(inner.bottom, inner.top - 1);
    return inner;
}

// A cell that does not fit its span stays hidden over the body background; the others are
// shown, which paints them.
void Grid::DrawCell(GridRow& row, bool header, const Rect& outer, Field* cell) {
    const Rect inner = InsetCell(outer);
    cell->SetRect(inner);
    if (header) {
        cell->SetLabelColour(headerText_);
        cell->SetBackgroundColour(headerBackground_);
        cell->SetSelectionColour(headerBackground_);
        FillRect(inner, headerBackground_);
    } else {
        cell->SetBackgroundColour(bodyBackground_);
        cell->SetSelectionColour(selectionColour_);
    }
    cell->SetStyle(style_);
    cell->SetSecondaryColour(bodySecondary_);
    const int32_t width = inner.Width();
    if (width <= 0 || row.height < cell->MinHeight() || width < cell->MinWidth()) {
        FillRect(outer, bodyBackground_);
        if (!cell->IsHidden()) cell->SetHidden(true);
    } else if (cell->IsHidden()) {
        cell->SetHidden(false);
    } else {
        cell->InvalidateAndRedraw();
    }
    if (style_ == 0) DrawBorder(outer, 1);
}

// Style 0 continues the table with empty boxed cells of the default height, style 2 boxes
// each column down to the bottom, style 4 clears the rest; the others leave it.
void Grid::DrawEmptyArea(int32_t y) {
    const int32_t bottom = cellArea_.bottom;
    if (y > bottom) return;
    if (style_ == 4) {
        FillRect({cellArea_.left, cellArea_.right, y, bottom}, bodyBackground_);
        return;
    }
    if (style_ != 0 && style_ != 2) return;
    const int32_t step = std::max(defaultRowHeight_, 1);
    std::vector<Rect> spans;
    int32_t x = cellArea_.left;
    for (const GridColumn* column = columns_.First(); column; column = columns_.Next()) {
        if (column->width > 0) spans.push_back({x, x + column->width - 1, y, bottom});
        x += column->width;
    }
    for (const Rect& span : spans) {
        if (style_ == 2) {
            FillRect(span, bodyBackground_);
            DrawBorder({span.left, span.right, cellArea_.top, bottom}, 1);
            continue;
        }
        for (int32_t top = y; top <= bottom; top += step) {
            const Rect box{span.left, span.right, top, std::min(top + step - 1, bottom)};
            FillRect(box, bodyBackground_);
            DrawBorder(box, 1);
        }
    }
}

void Grid::DrawColumnResizeLine() {
    const int32_t x = dragPosition_.x;
    if (x <= cellArea_.left || x >= cellArea_.right) return;
    for (int32_t y = cellArea_.top; y <= cellArea_.bottom; y += 2) DrawPixel(x, y, kIndicatorColour);
}

void Grid::DrawRowResizeLine() {
    const int32_t y = dragPosition_.y;
    if (y <= cellArea_.top || y >= cellArea_.bottom) return;
    const int32_t end = cellArea_.left + TotalColumnWidth();
    for (int32_t x = cellArea_.left; x < end; x += 2) DrawPixel(x, y, kIndicatorColour);
}
