#pragma once

#include <cstdint>
#include <vector>

#include "foundation/PointerList.h"
#include "ui/Control.h"
#include "ui/Field.h"
#include "ui/GridColumn.h"
#include "ui/GridRow.h"
#include "ui/PageEntry.h"
#include "ui/ScrollBar.h"

// What a press on a grid started.
enum class GridDrag : int32_t { ColumnResize = 0, RowResize = 1, None = 2 };

// The toolkit's table: rows and columns of cells, each a Field that the grid places, colours
// and shows, with an optional header row of column titles (row 0), scroll bars while the
// cells do not fit, a selection made with the mouse and the keys, a current row, and columns
// and rows resized by dragging their edges.
//
// Scrolling collapses what is scrolled out: the rows before the first visible row and the
// columns before the first visible column get size 0, and the rows and columns past the
// cell area are cut or collapsed too; the last column stretches to the right edge.
//
// Rows and columns are walked with their lists' cursors, so an operation that walks them
// must not run while another walk of the same list is in progress; operations that call
// out to cells (placing, removing, showing them) collect what they need first.
//
// Styles: 0 boxes every cell in a sunken border (columns and rows resize), 1 draws no
// borders, 2 boxes each column (columns resize), 3 draws no borders (rows resize), 4 fills
// the empty area with the background (nothing resizes).
//
// The grid posts MsgGridSelection to its owner when a click or drag selection ends and when
// Space toggles a cell. Cells are child controls of the grid; the row and column records,
// and the scroll bars, belong to it.
class Grid : public Control, public PageEntry {
public:
    explicit Grid(Control* parent);
    // Also takes the model's default row height, style, colours and scroll and resize
    // permissions.
    Grid(Control* parent, const Grid& model);
    ~Grid() override;

    int32_t Handle(const Message& message) override;
    // Space toggles the current cell, Up and Down move the current row.
    bool OnKeyDown(int32_t key) override;

    virtual bool IsCellSelectable(Field* cell);
    // True when the cell's selection changed.
    virtual bool SetCellSelected(Field* cell, bool selected);
    // Each appends or inserts an empty row and returns it: of that height (preferred and
    // current), of no height (0 px until a height is set), or of the default height before
    // the index (at the end past the last row).
    virtual GridRow* AddRowOfHeight(int32_t height);
    virtual GridRow* AddRow();
    virtual GridRow* InsertRow(int32_t index);
    virtual bool SetAllSelected(bool selected);
    // Removes every cell but those of the header row, deletes the rows that placing made
    // and that are now empty, and repaints.
    virtual void RemoveAllCells();
    virtual void InvalidateAndRedraw();
    virtual void RedrawRowAt(int32_t index);
    virtual void RedrawRow(GridRow* row);
    // Lays the grid out and draws the rows from the index on, and the empty area below.
    virtual void RepaintFrom(int32_t firstRow);
    // Places the field into the row's slot of the column (the column must exist); a null
    // row appends a row of the default height, marked as made by placing. The field becomes
    // a child of the grid and is sent MsgCellPlaced; a cell already in the slot is taken out
    // first, as RemoveCell does, and the field takes its rectangle.
    virtual void SetCell(GridRow* row, int32_t column, Field* field);
    // Sends the cell MsgCellRemoved, hides it and empties the slot.
    virtual void RemoveCell(GridRow* row, int32_t column);
    virtual void DrawRow(GridRow& row, int32_t top);
    virtual void DrawEmptyArea(int32_t y);
    virtual void DrawColumnResizeLine();
    virtual void DrawRowResizeLine();
    virtual void ClickCell(Field* cell);
    virtual void DragSelectCell(Field* cell);
    // Gives the first cell of every row from the anchor's to the last cell's the anchor's
    // selection.
    virtual void SelectAnchorRange();
    virtual void OnPress(int32_t qualifiers, Point point);
    virtual void OnRelease(int32_t qualifiers, Point point);
    // Opens the context menu of the cell under the point, at the point, after making its row
    // current; nothing over the header row.
    virtual void OpenCellMenu(int32_t qualifiers, Point point);
    virtual void OnHScroll();
    virtual void OnVScroll();
    virtual void OnPaint();
    virtual void OnMouseMove(int32_t qualifiers, Point point);
    virtual void OnResize(Size size);

    // Index forms of SetCell and RemoveCell. SetCellAt appends a row when the index has none,
    // at the end of the list whatever the index.
    void SetCellAt(int32_t row, int32_t column, Field* field);
    void RemoveCellAt(int32_t row, int32_t column);
    // Hides the row's cells, takes them out without messages and deletes the row.
    void RemoveRow(int32_t index);

    // Columns. Each returns the column. A titled column puts its title into the header row.
    GridColumn* AddColumn();
    GridColumn* AddColumnOfWidth(int32_t width);
    GridColumn* AddTitledColumn(const char* title);
    GridColumn* AddTitledColumnOfWidth(const char* title, int32_t width);
    // Preferred and current width; null for a missing column.
    GridColumn* SetColumnWidth(int32_t index, int32_t width);
    // The title cell is row 0's cell of the column, made when missing: titles come before
    // the data rows. The grid then has a header row.
    void SetColumnTitle(int32_t index, const char* title);

    // The row records, for walks with the list's cursor (one walk at a time, see above).
    PointerList<GridRow>& Rows() { return rows_; }
    // Lookups; the index ones are linear and move the list's cursor.
    GridColumn* ColumnAt(int32_t index) { return columns_.At(index); }
    GridRow* RowAt(int32_t index) { return rows_.At(index); }
    int32_t ColumnCount() const { return columns_.Count(); }
    int32_t RowCount() const { return rows_.Count(); }
    int32_t IndexOfRow(const GridRow* row) { return row ? rows_.IndexOf(row) : -1; }
    int32_t IndexOfColumn(const GridColumn* column) { return column ? columns_.IndexOf(column) : -1; }
    Field* CellAt(int32_t row, int32_t column);
    // The cell at the current row and column; null without one or on the header row.
    Field* CurrentCell();
    int32_t CurrentRow() const { return currentRow_; }
    int32_t CurrentColumn() const { return currentColumn_; }
    // Refuses a negative row, the header row and rows past the last; moves the current-row
    // marker to the row's first cell, and the current column to 0.
    bool SetCurrentRow(int32_t row);
    // Scrolls so that the cell shows; true when it scrolled.
    bool EnsureCellVisible(Field* cell);
    bool IsCellVisible(int32_t row, int32_t column);
    // The first row that scrolling may show: 1 with a header row, else 0.
    int32_t FirstDataRow() const { return hasHeader_ ? 1 : 0; }

    // Geometry. Spans are (previous sum, sum] of the current sizes, x measured from the cell
    // area's left; -1 when no row or column holds the coordinate.
    int32_t RowIndexAtY(int32_t y);
    int32_t ColumnIndexAtX(int32_t x);
    // Current heights, 0 for a row lower than one of its cells needs.
    int32_t TotalRowHeight();
    int32_t TotalColumnWidth();
    // The part of the grid that the scroll bars leave, in local coordinates.
    const Rect& CellArea() const { return cellArea_; }
    // Applies scrolling, then updates the scroll bars, and applies scrolling again when a
    // scroll bar appeared or vanished.
    void UpdateLayout();
    // The column holding start - 2 takes the drag (end - start), within 14 px and the cell
    // area's width; it becomes fixed. Nothing happens when no column holds it.
    void ResizeColumn(int32_t start, int32_t end);
    // The same for rows: within 17 px and the cell area's height.
    void ResizeRow(int32_t start, int32_t end);

    int32_t FirstVisibleRow() const { return firstVisibleRow_; }
    int32_t FirstVisibleColumn() const { return firstVisibleColumn_; }
    ScrollBar* VerticalBar() const { return verticalBar_; }
    ScrollBar* HorizontalBar() const { return horizontalBar_; }
    bool HasHeaderRow() const { return hasHeader_; }
    // The cell a selection started from and the one last clicked or dragged over.
    Field* AnchorCell() const { return anchor_; }
    Field* LastCell() const { return lastCell_; }
    GridDrag DragMode() const { return dragMode_; }

    // Settings.
    int32_t Style() const { return style_; }
    // Also decides which edges can be dragged.
    void SetStyle(int32_t style);
    // Shift-click extends the selection and a drag selects.
    void SetMultiSelect(bool multi) { multiSelect_ = multi; }
    // A click deselects every other cell first (in multi-select mode unless Ctrl is held).
    void SetExclusive(bool exclusive) { exclusive_ = exclusive; }
    void SetHorizontalScrollAllowed(bool allowed) { horizontalAllowed_ = allowed; }
    void SetVerticalScrollAllowed(bool allowed) { verticalAllowed_ = allowed; }
    void SetColumnResizeAllowed(bool allowed) { columnResize_ = allowed; }
    void SetRowResizeAllowed(bool allowed) { rowResize_ = allowed; }
    int32_t DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int32_t height) { defaultRowHeight_ = height; }
    // Palette codes.
    void SetCellBackgroundColour(int32_t colour) { bodyBackground_ = colour; }
    void SetCellSecondaryColour(int32_t colour) { bodySecondary_ = colour; }
    void SetSelectionColour(int32_t colour) { selectionColour_ = colour; }
    void SetHeaderBackgroundColour(int32_t colour) { headerBackground_ = colour; }
    void SetHeaderTextColour(int32_t colour) { headerText_ = colour; }
    int32_t CellBackgroundColour() const { return bodyBackground_; }
    int32_t SelectionColour() const { return selectionColour_; }

protected:
    // Takes the cell out of its slot: Notify sends it MsgCellRemoved and hides it first,
    // Quiet only hides it, Forget does neither (for a cell that is being destroyed). The
    // anchor and the last cell forget it, and it loses the current-row marker.
    enum class Unlink { Forget, Quiet, Notify };
    void UnlinkCell(Field* cell, Unlink how);
    // Deletes count rows from the index on (fewer past the end), taking their cells out
    // quietly; the current row follows.
    void DeleteRows(int32_t first, int32_t count);
    // count new rows of the default height right below the row at index (at the end when it
    // is the last), in list order.
    std::vector<GridRow*> InsertRowsBelow(int32_t index, int32_t count);
    // The nearest row above or below the current row that has a cell in the current column:
    // its index, or -1.
    enum class Step { Up, Down };
    int32_t StepRow(Step step, Field** cell);
    // For sheets that clear their rows and scroll back.
    void SetFirstVisibleRow(int32_t first) { firstVisibleRow_ = first; }
    void NotifySelection() { NotifyOwner(MsgGridSelection); }

private:
    friend class Field;

    // Layout phases.
    void ApplyScrolling();
    void ScrollColumns(int32_t w);
    void ScrollRows(int32_t h);
    void FitColumns(int32_t resized);
    void FitRows();
    // True when a scroll bar appeared or vanished.
    bool UpdateScrollBars();
    bool UpdateBarPresence(int32_t rowsTotal, int32_t columnsTotal);
    void PlaceScrollBars();
    void SetBarRanges(int32_t rowsTotal, int32_t columnsTotal);
    int32_t HeaderHeight();
    int32_t NaturalRowsTotal();
    int32_t PreferredColumnsTotal();
    // Where the first visible row and column start among the natural sizes, and their sizes.
    void FirstVisibleSpans(int32_t& rowStart, int32_t& rowSize, int32_t& columnStart, int32_t& columnSize);
    // The first visible index that shows the cell: computed, not searched.
    int32_t RowTargetFor(Field* cell, int32_t row);
    int32_t ColumnTargetFor(Field* cell, int32_t column);

    // Painting phases.
    void HideCellsFrom(int32_t firstRow);
    void DrawCell(GridRow& row, bool header, const Rect& outer, Field* cell);
    Rect InsetCell(const Rect& outer) const;

    // Mouse.
    bool StartResize(Point point);
    void AutoScroll(Point point);
    void SelectAt(int32_t row, Field* cell);

    // A field that is being destroyed while placed: its slot is emptied without messages.
    void ForgetCell(Field* cell);
    void ForgetAllCells();
    void ClearMarkerOfRow(int32_t index);
    GridRow* MakeDefaultRow() const;

    bool multiSelect_ = false;
    bool exclusive_ = true;
    bool horizontalAllowed_ = true;
    bool verticalAllowed_ = true;
    ScrollBar* verticalBar_ = nullptr;  // children: the control tree owns them while they exist
    ScrollBar* horizontalBar_ = nullptr;
    Rect cellArea_{0, -1, 0, -1};  // not placed yet
    int32_t currentRow_ = -1;
    int32_t currentColumn_ = -1;
    PointerList<GridRow> rows_;  // owned records
    PointerList<GridColumn> columns_;
    bool pressed_ = false;
    GridDrag dragMode_ = GridDrag::None;
    int32_t style_ = 0;
    int32_t bodyBackground_ = Palette::Background;
    int32_t bodySecondary_ = Palette::Text;
    int32_t selectionColour_ = Palette::LightLine;
    int32_t headerBackground_ = Palette::FocusFrame;
    int32_t headerText_ = Palette::DimText;
    int32_t firstVisibleRow_ = 0;
    int32_t firstVisibleColumn_ = 0;
    int32_t lastFirstRow_ = 0;  // at the last layout
    int32_t lastFirstColumn_ = 0;
    bool columnResize_ = true;
    bool rowResize_ = true;
    bool hasHeader_ = false;
    bool layoutChanged_ = false;
    bool painting_ = false;
    int32_t defaultRowHeight_ = 19;
    Field* anchor_ = nullptr;
    Field* lastCell_ = nullptr;
    Point dragStart_{};
    Point dragPosition_{};

    // The pointer's y at the last automatic scroll step of a drag selection, shared by every
    // grid.
    static inline int32_t lastAutoStepY_ = 0;
};
