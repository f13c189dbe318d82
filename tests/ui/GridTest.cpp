#include "ui/Grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Probe.h"
#include "OwnedWidgetTest.h"
#include "host/panels/PanelPalette.h"
#include "platform/PanelInput.h"
#include "ui/PopupMenu.h"

namespace {

// A cell that records when a grid places it and takes it out.
class LoggingField : public Field {
public:
    LoggingField(Control* parent, std::string name, Log& log) : Field(parent), name_(std::move(name)), log_(log) {}
    int32_t Handle(const Message& message) override {
        if (message.id == MsgCellPlaced) log_.push_back(name_ + ":placed");
        if (message.id == MsgCellRemoved) log_.push_back(name_ + ":removed");
        return Field::Handle(message);
    }

private:
    std::string name_;
    Log& log_;
};

// A cell with a context menu that records the entries chosen from it.
class MenuField : public Field {
public:
    using Field::Field;
    void OnMenu() override { chosen.push_back(ContextMenu()->Highlight()); }
    std::vector<int32_t> chosen;
};

// A 200 x 100 grid at panel (10, 10), inside an owner that records its notifications.
class GridTest : public OwnedWidgetTest {
protected:
    GridTest() : OwnedWidgetTest(320, 240, {10, 309, 10, 229}) {}
    void SetUp() override {
        OwnedWidgetTest::SetUp();
        grid = new Grid(owner.get());
        grid->SetRect({0, 199, 0, 99});
    }
    void Paint() {
        panel->RequestRedraw();
        DispatchPostedMessages(PostedDelivery::All);
    }
    Field* Cell(int32_t row, int32_t column) {
        auto* field = new Field(grid);
        grid->SetCellAt(row, column, field);
        return field;
    }
    // Two columns of 50 and `rows` rows of one cell in each.
    void Fill(int32_t rows) {
        grid->AddColumnOfWidth(50);
        grid->AddColumnOfWidth(50);
        for (int32_t r = 0; r < rows; ++r) {
            Cell(r, 0);
            Cell(r, 1);
        }
    }
    std::vector<int32_t> Widths() {
        std::vector<int32_t> widths;
        for (int32_t i = 0; i < grid->ColumnCount(); ++i) widths.push_back(grid->ColumnAt(i)->width);
        return widths;
    }
    std::vector<int32_t> Heights() {
        std::vector<int32_t> heights;
        for (int32_t i = 0; i < grid->RowCount(); ++i) heights.push_back(grid->RowAt(i)->height);
        return heights;
    }
    uint32_t At(int32_t x, int32_t y) { return Pixel(*panel, 10 + x, 10 + y); }
    void PressAt(int32_t x, int32_t y, int32_t qualifiers = 0) {
        Queue({PanelEventKind::Press, 10 + x, 10 + y, kMousePrimary, 0, qualifiers});
        panel->HandleHostEvents(kPanelHandleNoWait);
    }
    void ReleaseAt(int32_t x, int32_t y, int32_t qualifiers = 0) {
        Queue({PanelEventKind::Release, 10 + x, 10 + y, kMousePrimary, 0, qualifiers});
        panel->HandleHostEvents(kPanelHandleNoWait);
    }
    void ClickAt(int32_t x, int32_t y, int32_t qualifiers = 0) {
        PressAt(x, y, qualifiers);
        ReleaseAt(x, y, qualifiers);
        Advance(1000);  // no double clicks
        DispatchPostedMessages(PostedDelivery::All);
    }
    size_t Selections() const { return owner->Codes({MsgGridSelection}).size(); }

    Grid* grid = nullptr;
};

struct InsetCase {
    int32_t style;
    Rect first;   // cell (0, 0)
    Rect second;  // cell (0, 1)
};

// Two columns of 50 in a 200-wide grid: the last one stretches to 150.
TEST_F(GridTest, LastColumnStretchesAndStylesInsetTheCells) {
    Fill(3);
    const InsetCase cases[] = {
        {0, {1, 48, 1, 17}, {51, 198, 1, 17}},  {1, {0, 49, 0, 18}, {50, 199, 0, 18}},
        {2, {1, 48, 0, 18}, {51, 198, 0, 18}},  {3, {0, 49, 2, 16}, {50, 199, 2, 16}},
        {4, {0, 49, 0, 18}, {50, 199, 0, 18}},
    };
    for (const InsetCase& c : cases) {
        grid->SetStyle(c.style);
        Paint();
        EXPECT_EQ(Widths(), (std::vector<int32_t>{50, 150})) << c.style;
        EXPECT_EQ(grid->CellAt(0, 0)->GetRect(), c.first) << c.style;
        EXPECT_EQ(grid->CellAt(0, 1)->GetRect(), c.second) << c.style;
        EXPECT_FALSE(grid->CellAt(2, 1)->IsHidden()) << c.style;
    }
    EXPECT_EQ(grid->VerticalBar(), nullptr);
    EXPECT_EQ(grid->CellArea(), (Rect{0, 199, 0, 99}));
}

// Ten rows of 19 need 190 px: a vertical bar takes 16 px of the width, the sixth row is cut
// to the 5 px left and the rest collapse.
TEST_F(GridTest, RowsPastTheBottomAreCutOrCollapsedBesideAScrollBar) {
    Fill(10);
    Paint();
    ASSERT_NE(grid->VerticalBar(), nullptr);
    EXPECT_EQ(grid->VerticalBar()->GetRect(), (Rect{184, 199, 0, 99}));
    EXPECT_EQ(grid->CellArea(), (Rect{0, 183, 0, 99}));
    EXPECT_EQ(Widths(), (std::vector<int32_t>{50, 134}));
    EXPECT_EQ(Heights(), (std::vector<int32_t>{19, 19, 19, 19, 19, 5, 0, 0, 0, 0}));
    EXPECT_EQ(grid->CellAt(4, 1)->GetRect(), (Rect{51, 182, 77, 93}));
    // The cut row is too low for its cells: they stay hidden over the body background.
    EXPECT_TRUE(grid->CellAt(5, 0)->IsHidden());
    EXPECT_EQ(At(20, 97), Shade(kPaletteBackground));
    EXPECT_EQ(grid->VerticalBar()->Maximum(), 190);
    EXPECT_EQ(grid->VerticalBar()->Page(), 95);
}

TEST_F(GridTest, StyleZeroBoxesCellsAndContinuesWithEmptyBoxes) {
    Fill(2);
    grid->SetStyle(0);
    Paint();
    // Sunken: dark top and left edges, light bottom and right ones.
    EXPECT_EQ(At(10, 0), Shade(kPaletteDarkEdge));
    EXPECT_EQ(At(0, 10), Shade(kPaletteDarkEdge));
    EXPECT_EQ(At(10, 18), Shade(kPaletteLightEdge));
    EXPECT_EQ(At(49, 10), Shade(kPaletteLightEdge));
    EXPECT_EQ(At(10, 10), Shade(kPaletteBackground)) << "the cell takes the body background";
    // Below the two rows the table goes on in empty boxes of the default height.
    EXPECT_EQ(At(10, 38), Shade(kPaletteDarkEdge));
    EXPECT_EQ(At(10, 56), Shade(kPaletteLightEdge));
    EXPECT_EQ(At(10, 57), Shade(kPaletteDarkEdge));
}

TEST_F(GridTest, HeaderRowTakesTheTitlesAndItsColours) {
    grid->AddTitledColumnOfWidth("Name", 60);
    grid->AddTitledColumn("Value");
    ASSERT_TRUE(grid->HasHeaderRow());
    EXPECT_EQ(grid->FirstVisibleRow(), 1);
    Cell(1, 0);
    Paint();
    Field* title = grid->CellAt(0, 0);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Label(), "Name");
    EXPECT_FALSE(title->IsSelectable());
    EXPECT_EQ(grid->CellAt(0, 1)->Label(), "Value");
    EXPECT_EQ(At(30, 2), PaletteColour(Palette::FocusFrame)) << "the header background";
    EXPECT_EQ(title->LabelColour(), Palette::DimText);
    EXPECT_EQ(grid->CellAt(1, 0)->BackgroundColour(), Palette::Background);
    // Clicking the header selects nothing and makes no row current.
    ClickAt(30, 5);
    EXPECT_FALSE(title->IsSelected());
    EXPECT_EQ(grid->CurrentRow(), -1);
}

// The titles are drawn in the header text colour on the header background, and must read.
TEST_F(GridTest, HeaderTitlesReadAgainstTheHeaderBackground) {
    grid->AddTitledColumnOfWidth("Name", 60);
    grid->AddTitledColumn("Value");
    Cell(1, 0);
    Paint();
    const uint32_t background = At(30, 2);
    const uint32_t text = Shade(grid->CellAt(0, 0)->LabelColour());
    int32_t inked = 0;
    for (int32_t y = 0; y < grid->RowAt(0)->height; ++y)
        for (int32_t x = 0; x < 60; ++x) inked += At(x, y) == text;
    EXPECT_GT(inked, 10) << "the title is drawn in the header text colour";
    EXPECT_GE(ContrastRatio(text, background), 4.5) << std::hex << text << " on " << background;
}

// In every style the cell's label starts two pixels in from the cell's left edge, where the
// styles draw their bevels and boxes.
TEST_F(GridTest, CellLabelsKeepClearOfTheCellsLeftEdge) {
    Fill(1);
    Field* cell = grid->CellAt(0, 0);
    cell->SetLabel("Mass");
    for (int32_t style = 0; style <= 4; ++style) {
        grid->SetStyle(style);
        Paint();
        const Rect box = cell->GetRect();
        int32_t left = box.right + 1;
        for (int32_t y = box.top; y <= box.bottom; ++y)
            for (int32_t x = box.left; x <= box.right; ++x)
                if (At(x, y) == Shade(cell->LabelColour())) left = std::min(left, x);
        ASSERT_LE(left, box.right) << "style " << style << ": the label is drawn";
        EXPECT_GE(left - box.left, 2) << "style " << style;
    }
}

TEST_F(GridTest, RowsComeFromPlacingInsertingAndAdding) {
    grid->AddColumn();
    Field* a = Cell(7, 0);
    EXPECT_EQ(grid->RowCount(), 1) << "a missing row is appended, whatever the index";
    EXPECT_EQ(a->RowIndex(), 0);
    EXPECT_TRUE(grid->RowAt(0)->autoCreated);
    EXPECT_EQ(grid->RowAt(0)->height, 19);
    GridRow* empty = grid->AddRow();
    EXPECT_EQ(empty->height, 0);
    EXPECT_EQ(empty->NaturalHeight(), 0);
    GridRow* inserted = grid->InsertRow(0);
    EXPECT_EQ(inserted->height, 19);
    EXPECT_EQ(grid->IndexOfRow(inserted), 0);
    EXPECT_EQ(a->RowIndex(), 1);
    GridRow* appended = grid->InsertRow(9);
    EXPECT_EQ(appended, grid->RowAt(3)) << "past the end it appends";
    // Clearing deletes only the rows that placing made, and takes the first row's cells too.
    Field* first = Cell(0, 0);
    grid->RemoveAllCells();
    EXPECT_EQ(first->ParentGrid(), nullptr);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(a->ParentGrid(), nullptr);
}

// A row whose cells each need more than it asked for grows to them and counts as clipped.
TEST_F(GridTest, NaturalHeightCoversTheTallestCell) {
    grid->AddColumn();
    grid->AddColumn();
    Field* tall = Cell(0, 0);
    tall->SetMinHeight(30);
    Cell(0, 1);
    GridRow* row = grid->RowAt(0);
    EXPECT_EQ(row->NaturalHeight(), 30);
    EXPECT_EQ(row->mode, SizeMode::Clipped);
    row->preferredHeight = 40;
    EXPECT_EQ(row->NaturalHeight(), 40);
}

TEST_F(GridTest, PlacingGrowsTheCellArrayAtItsCapacity) {
    for (int i = 0; i < 6; ++i) grid->AddColumn();
    Field* first = Cell(0, 0);
    ASSERT_EQ(grid->RowAt(0)->Capacity(), 4u);
    Field* fifth = Cell(0, 4);
    EXPECT_EQ(grid->RowAt(0)->Capacity(), 7u);
    EXPECT_EQ(grid->CellAt(0, 4), fifth);
    EXPECT_EQ(grid->CellAt(0, 0), first);
    EXPECT_EQ(grid->CellAt(0, 3), nullptr);
    EXPECT_EQ(fifth->ColumnIndex(), 4);
}

TEST_F(GridTest, ReplacedOrRemovedCellsLeaveTheGridAndTheSelection) {
    Log log;
    grid->AddColumnOfWidth(100);
    auto* a = new LoggingField(grid, "a", log);
    grid->SetCellAt(0, 0, a);
    Paint();
    ClickAt(20, 5);
    ASSERT_EQ(grid->AnchorCell(), a);
    ASSERT_TRUE(a->IsSelected());
    const Rect placed = a->GetRect();

    auto* b = new LoggingField(grid, "b", log);
    grid->SetCellAt(0, 0, b);
    EXPECT_EQ(log, (Log{"a:placed", "a:removed", "b:placed"}));
    EXPECT_EQ(a->ParentGrid(), nullptr);
    EXPECT_EQ(a->Row(), nullptr);
    EXPECT_TRUE(a->IsHidden());
    EXPECT_EQ(grid->AnchorCell(), nullptr);
    EXPECT_EQ(grid->LastCell(), nullptr);
    EXPECT_EQ(b->GetRect(), placed) << "the new cell takes the old one's place";

    Paint();
    ClickAt(20, 5);
    ASSERT_EQ(grid->AnchorCell(), b);
    grid->RemoveCellAt(0, 0);
    EXPECT_EQ(grid->AnchorCell(), nullptr);
    EXPECT_EQ(grid->LastCell(), nullptr);
    EXPECT_EQ(b->ParentGrid(), nullptr);

    grid->SetCellAt(0, 0, b);
    ClickAt(20, 5);
    grid->RemoveRow(0);
    EXPECT_EQ(grid->AnchorCell(), nullptr);
    EXPECT_EQ(grid->RowCount(), 0);
    grid->SetCellAt(0, 0, a);
    delete a;
    EXPECT_EQ(grid->CellAt(0, 0), nullptr) << "a destroyed cell leaves its slot empty";
}

// Rows come and go around the current row, which stays on its record: inserting at its
// index pushes it down, rows below it leave it alone, and removing it leaves none current.
TEST_F(GridTest, TheCurrentRowFollowsItsRecordThroughInsertsAndRemovals) {
    Fill(5);
    ASSERT_TRUE(grid->SetCurrentRow(2));
    const GridRow* current = grid->RowAt(2);
    grid->InsertRow(2);
    EXPECT_EQ(grid->CurrentRow(), 3);
    grid->InsertRow(4);
    EXPECT_EQ(grid->CurrentRow(), 3);
    grid->RemoveRow(2);  // the row just above
    EXPECT_EQ(grid->CurrentRow(), 2);
    EXPECT_EQ(grid->RowAt(2), current);
    grid->RemoveRow(3);  // the row just below
    EXPECT_EQ(grid->CurrentRow(), 2);
    grid->RemoveRow(2);
    EXPECT_EQ(grid->CurrentRow(), -1);
}

TEST_F(GridTest, CurrentRowRefusesTheHeaderAndRowsPastTheLast) {
    grid->AddTitledColumn("Items");
    Field* data = Cell(1, 0);
    EXPECT_FALSE(grid->SetCurrentRow(-1));
    EXPECT_FALSE(grid->SetCurrentRow(0));
    EXPECT_FALSE(grid->SetCurrentRow(2));
    EXPECT_EQ(grid->CurrentRow(), -1);
    EXPECT_TRUE(grid->SetCurrentRow(1));
    EXPECT_TRUE(data->HasCurrentMarker());
    EXPECT_EQ(grid->CurrentCell(), data);
}

TEST_F(GridTest, CurrentCellOfAGridWithoutHeaderIncludesTheFirstRow) {
    grid->AddColumn();
    Field* first = Cell(0, 0);
    ASSERT_TRUE(grid->SetCurrentRow(0));
    EXPECT_EQ(grid->CurrentCell(), first);
}

// A plain click selects the cell alone; in multi-select mode Shift extends from the anchor
// and Ctrl adds.
TEST_F(GridTest, ClicksSelectAndNotifyTheOwner) {
    Fill(4);
    Paint();
    ClickAt(20, 5);
    ClickAt(20, 45);
    EXPECT_FALSE(grid->CellAt(0, 0)->IsSelected());
    EXPECT_TRUE(grid->CellAt(2, 0)->IsSelected());
    EXPECT_EQ(grid->CurrentRow(), 2);
    EXPECT_EQ(Selections(), 2u);
    EXPECT_EQ(At(20, 45), PaletteColour(Palette::LightLine)) << "the selection colour";

    grid->SetMultiSelect(true);
    ClickAt(20, 5);
    ClickAt(20, 65, kQualifierShift);
    for (int32_t r = 0; r < 4; ++r) EXPECT_TRUE(grid->CellAt(r, 0)->IsSelected()) << r;
    ClickAt(120, 25, kQualifierControl);
    EXPECT_TRUE(grid->CellAt(1, 1)->IsSelected());
    EXPECT_TRUE(grid->CellAt(3, 0)->IsSelected()) << "Ctrl keeps the others";
}

struct ShiftPressCase {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> clicks;  // row and qualifiers, leaving the anchor
    int32_t releaseY;
    std::vector<bool> selected;  // rows 0 to 3
};

// A Shift press on row 2 gives its cell the opposite of the anchor's state, whatever its
// own; released over a cell, the rows from the anchor to it then take the anchor's state.
TEST_F(GridTest, AShiftPressSetsTheCellFromTheAnchorAndTheReleaseTheRange) {
    const int32_t ctrl = kQualifierControl;
    const ShiftPressCase cases[] = {
        {"selected anchor, released on the cell", {{0, 0}}, 45, {true, true, true, false}},
        {"selected anchor, released off every cell", {{0, 0}}, 90, {true, false, false, false}},
        {"deselected anchor, released on the cell", {{2, 0}, {0, ctrl}, {0, ctrl}}, 45, {false, false, false, false}},
        {"deselected anchor, released off every cell", {{2, 0}, {0, ctrl}, {0, ctrl}}, 90, {false, false, true, false}},
    };
    for (const ShiftPressCase& c : cases) {
        delete grid;
        grid = new Grid(owner.get());
        grid->SetRect({0, 199, 0, 99});
        grid->SetMultiSelect(true);
        Fill(4);
        Paint();
        for (const auto& [row, qualifiers] : c.clicks) ClickAt(20, 19 * row + 9, qualifiers);
        PressAt(20, 45, kQualifierShift);
        ReleaseAt(20, c.releaseY, kQualifierShift);
        DispatchPostedMessages(PostedDelivery::All);
        std::vector<bool> selected;
        for (int32_t r = 0; r < 4; ++r) selected.push_back(grid->CellAt(r, 0)->IsSelected());
        EXPECT_EQ(selected, c.selected) << c.name;
    }
}

TEST_F(GridTest, DragInMultiSelectModeSelectsTheRowsPassed) {
    Fill(4);
    grid->SetMultiSelect(true);
    Paint();
    PressAt(20, 5);
    Move(*panel, 10 + 20, 10 + 25);
    Move(*panel, 10 + 20, 10 + 45);
    ReleaseAt(20, 45);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_TRUE(grid->CellAt(0, 0)->IsSelected());
    EXPECT_TRUE(grid->CellAt(1, 0)->IsSelected());
    EXPECT_TRUE(grid->CellAt(2, 0)->IsSelected());
    EXPECT_FALSE(grid->CellAt(3, 0)->IsSelected());
    EXPECT_EQ(grid->CurrentRow(), 2);
    EXPECT_EQ(Selections(), 1u);
}

// Below the grid a drag steps one row further each time it has gone more than another 10 px.
TEST_F(GridTest, DragBelowTheGridStepsOneRowPerTenPixels) {
    Fill(8);
    grid->SetMultiSelect(true);
    Paint();
    PressAt(20, 5);
    std::vector<int32_t> rows;
    for (int32_t y : {105, 110, 115, 116, 126, 127}) {
        Move(*panel, 10 + 20, 10 + y);
        rows.push_back(grid->CurrentRow());
    }
    EXPECT_EQ(rows, (std::vector<int32_t>{1, 1, 1, 2, 2, 3}));  // steps at 105, 116 and 127
    ReleaseAt(20, 127);
}

// Dragged up over the title row, the selection stops at the first data row.
TEST_F(GridTest, DragSelectionNeverReachesTheTitleRow) {
    grid->AddTitledColumnOfWidth("A", 100);
    for (int32_t r = 1; r <= 3; ++r) Cell(r, 0);
    grid->SetMultiSelect(true);
    Paint();
    PressAt(20, 45);
    Move(*panel, 10 + 20, 10 + 25);
    Move(*panel, 10 + 20, 10 + 5);
    EXPECT_EQ(grid->LastCell(), grid->CellAt(1, 0));
    EXPECT_EQ(grid->CurrentRow(), 1);
    ReleaseAt(20, 5);
}

// Rows 2 and 4 have no cell in column 0: the keys pass over them.
TEST_F(GridTest, UpAndDownStepToRowsWithACellAndSpaceToggles) {
    grid->AddTitledColumn("Items");
    grid->AddRowOfHeight(19);
    for (int32_t r : {1, 3, 5}) {
        while (grid->RowCount() <= r) grid->AddRowOfHeight(19);
        Cell(r, 0);
    }
    Paint();
    grid->SetFocus();
    Key(*panel, kKeyDown);
    EXPECT_EQ(grid->CurrentRow(), 1);
    Key(*panel, kKeyDown);
    EXPECT_EQ(grid->CurrentRow(), 3);
    Key(*panel, kKeyDown);
    Key(*panel, kKeyDown);
    EXPECT_EQ(grid->CurrentRow(), 5);
    Key(*panel, kKeyUp);
    Key(*panel, kKeyUp);
    Key(*panel, kKeyUp);
    EXPECT_EQ(grid->CurrentRow(), 1) << "never into the header";
    Key(*panel, ' ');
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_TRUE(grid->CellAt(1, 0)->IsSelected());
    EXPECT_EQ(Selections(), 1u);
    EXPECT_EQ(grid->CellAt(1, 0)->HasCurrentMarker(), true);
}

struct EdgeCase {
    const char* name;
    Point press;
    Point release;
    std::vector<int32_t> widths;
    std::vector<int32_t> heights;
};

// Two columns (50, stretched 150) and two rows of 19. A press within 2 px left or 1 px right
// of a column's edge, or 1 px of a row's bottom edge, drags that edge; drags stop at 14 px
// columns and 17 px rows.
TEST_F(GridTest, EdgesResizeColumnsAndRows) {
    const EdgeCase cases[] = {
        {"column edge from 2 px left", {48, 5}, {30, 5}, {32, 168}, {19, 19}},
        {"column edge from 1 px right", {51, 5}, {81, 5}, {80, 120}, {19, 19}},
        {"column narrower than 14", {48, 5}, {0, 5}, {14, 186}, {19, 19}},
        {"column wider than the cells", {51, 5}, {400, 5}, {199, 1}, {19, 19}},  // held to the cells' width
        {"row edge from 1 px above", {100, 18}, {100, 40}, {50, 150}, {41, 19}},
        {"row lower than 17", {100, 20}, {100, 10}, {50, 150}, {17, 19}},
    };
    for (const EdgeCase& c : cases) {
        delete grid;
        grid = new Grid(owner.get());
        grid->SetRect({0, 199, 0, 99});
        Fill(2);
        Paint();
        PressAt(c.press.x, c.press.y);
        Move(*panel, 10 + c.release.x, 10 + c.release.y);
        ReleaseAt(c.release.x, c.release.y);
        DispatchPostedMessages(PostedDelivery::All);
        EXPECT_EQ(Widths(), c.widths) << c.name;
        EXPECT_EQ(Heights(), c.heights) << c.name;
        EXPECT_EQ(Selections(), 0u) << c.name << ": a resize selects nothing";
    }
}

TEST_F(GridTest, ColumnResizeShowsADottedLineWhileDragging) {
    Fill(2);
    Paint();
    PressAt(48, 5);
    Move(*panel, 10 + 30, 10 + 5);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(grid->DragMode(), GridDrag::ColumnResize);
    EXPECT_EQ(At(30, 0), 0u);
    EXPECT_NE(At(30, 1), 0u);
    EXPECT_EQ(At(30, 60), 0u);
    ReleaseAt(30, 5);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_NE(At(30, 60), 0u) << "the line goes with the drag";
}

// Scrolled one column to the right, the collapsed first column's edge lies at 0: grabbing
// it finds no column to resize.
TEST_F(GridTest, EdgeWithoutAColumnCancelsTheResize) {
    for (int i = 0; i < 3; ++i) grid->AddColumnOfWidth(120);
    Cell(0, 0);
    Cell(0, 1);
    Cell(0, 2);
    Paint();
    ASSERT_NE(grid->HorizontalBar(), nullptr);
    grid->HorizontalBar()->ScrollBy(120);
    DispatchPostedMessages(PostedDelivery::All);
    ASSERT_EQ(grid->FirstVisibleColumn(), 1);
    const std::vector<int32_t> before = Widths();
    ASSERT_EQ(before[0], 0);
    PressAt(1, 5);
    ASSERT_EQ(grid->DragMode(), GridDrag::ColumnResize);
    Move(*panel, 10 + 60, 10 + 5);
    ReleaseAt(60, 5);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(Widths(), before);
    EXPECT_EQ(grid->ColumnAt(1)->mode, SizeMode::Natural);
}

TEST_F(GridTest, ScrollBarPositionPicksTheFirstVisibleRow) {
    Fill(10);
    Paint();
    ScrollBar* bar = grid->VerticalBar();
    ASSERT_NE(bar, nullptr);
    bar->StepForward();
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(grid->FirstVisibleRow(), 1);
    EXPECT_EQ(Heights(), (std::vector<int32_t>{0, 19, 19, 19, 19, 19, 5, 0, 0, 0}));
    EXPECT_EQ(grid->CellAt(1, 0)->GetRect(), (Rect{1, 48, 1, 17}));
    EXPECT_TRUE(grid->CellAt(0, 0)->IsHidden());
    bar->StepBack();
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(grid->FirstVisibleRow(), 0);
    EXPECT_EQ(grid->RowAt(0)->height, 19);
}

// In 3000 rows of 19 with 100 px of cell area, bringing row 2500 in scrolls so that it is
// the last whole row: the four rows above it take 76 px, and a fifth would leave it less than
// its 16 px.
TEST_F(GridTest, EnsureCellVisibleScrollsStraightToTheCell) {
    grid->AddColumnOfWidth(100);
    for (int32_t r = 0; r < 3000; ++r) Cell(r, 0);
    Paint();
    Field* target = grid->CellAt(2500, 0);
    EXPECT_FALSE(grid->IsCellVisible(2500, 0));
    EXPECT_TRUE(grid->EnsureCellVisible(target));
    EXPECT_EQ(grid->FirstVisibleRow(), 2496);
    EXPECT_TRUE(grid->IsCellVisible(2500, 0));
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(target->GetRect(), (Rect{1, 98, 77, 93}));
    EXPECT_FALSE(target->IsHidden());
    EXPECT_FALSE(grid->EnsureCellVisible(target)) << "already visible";
    // Back up to a row above the first visible one: it becomes the first.
    EXPECT_TRUE(grid->EnsureCellVisible(grid->CellAt(10, 0)));
    EXPECT_EQ(grid->FirstVisibleRow(), 10);
}

TEST_F(GridTest, DownPastTheBottomScrollsTheCurrentRowIn) {
    Fill(10);
    Paint();
    grid->SetFocus();
    for (int i = 0; i < 7; ++i) Key(*panel, kKeyDown);
    EXPECT_EQ(grid->CurrentRow(), 6);
    EXPECT_TRUE(grid->IsCellVisible(6, 0));
    EXPECT_EQ(grid->FirstVisibleRow(), 2) << "rows 2 to 5 above it";
}

// The menu opens at the pointer; the release that follows the opening press leaves it open,
// and a release over an entry chooses it.
TEST_F(GridTest, BothButtonsOpenTheCellsMenuAndAChoiceReachesTheCell) {
    grid->AddTitledColumnOfWidth("Items", 100);
    auto* cell = new MenuField(grid);
    EXPECT_EQ(cell->AddMenuEntry(grid, "Reset", nullptr), 0);
    const uint8_t pixel[3] = {0, 0, 255};
    const MenuIcon icon{1, 1, pixel};
    EXPECT_EQ(cell->AddMenuEntry(grid, "Link", &icon), 1);
    EXPECT_EQ(cell->MenuEntries().At(1)->datum, 1);
    EXPECT_NE(cell->MenuEntries().At(1)->icon, &icon) << "the field keeps its own icon record";
    grid->SetCellAt(1, 0, cell);
    Paint();
    const int32_t both = kMousePrimary | kMouseSecondary;
    Queue({PanelEventKind::Press, 10 + 20, 10 + 25, both});
    panel->HandleHostEvents(kPanelHandleNoWait);
    PopupMenu* menu = cell->ContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsHidden());
    EXPECT_EQ(menu->Left(), 20);
    EXPECT_EQ(menu->Top(), 25);
    EXPECT_EQ(Control::CaptureOwner(), menu);
    EXPECT_EQ(Control::FocusControl(), menu);
    EXPECT_EQ(grid->CurrentRow(), 1);
    Queue({PanelEventKind::Release, 10 + 20, 10 + 25, both});
    panel->HandleHostEvents(kPanelHandleNoWait);
    EXPECT_FALSE(menu->IsHidden());
    const int32_t secondEntry = 10 + 25 + 2 + Control::DisplayMetrics().textHeight + 5;
    Move(*panel, 10 + 30, secondEntry);
    Release(*panel, 10 + 30, secondEntry);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_TRUE(menu->IsHidden());
    EXPECT_EQ(cell->chosen, (std::vector<int32_t>{1}));

    Advance(1000);
    Queue({PanelEventKind::Press, 10 + 20, 10 + 5, both});
    panel->HandleHostEvents(kPanelHandleNoWait);
    EXPECT_TRUE(menu->IsHidden()) << "no menu over the header";
    ControlRef gone(menu);
    delete cell;
    EXPECT_EQ(gone.Get(), nullptr) << "the menu goes with its field";
}

TEST_F(GridTest, CopyTakesTheModelsSettings) {
    grid->SetStyle(2);
    grid->SetDefaultRowHeight(23);
    grid->SetSelectionColour(4116);
    grid->SetHorizontalScrollAllowed(false);
    Grid copy(owner.get(), *grid);
    EXPECT_EQ(copy.Style(), 2);
    EXPECT_EQ(copy.DefaultRowHeight(), 23);
    EXPECT_EQ(copy.SelectionColour(), 4116);
    copy.AddColumnOfWidth(400);
    copy.SetRect({0, 99, 0, 99});
    copy.UpdateLayout();
    EXPECT_EQ(copy.HorizontalBar(), nullptr);
}

}  // namespace
