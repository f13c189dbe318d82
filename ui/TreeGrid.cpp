/*
 * Places linked TreeFields in grid rows and keeps those rows in step with the links. Expand and
 * Collapse flatten the shown subtree into a list in row order and pair it with the run of rows
 * below the field, in the field's column. TreeField calls OnChildAdded and OnChildRemoved after
 * changing its links, while the parent is marked expanded. Several methods rely on the shared
 * cursor of Rows(): after IndexOfRow or RowAt, Rows().Next() goes on from the row found.
 */
#include "ui/TreeGrid.h"

#include "platform/PanelInput.h"

namespace {

// TreeField steps its dotted lines by a constant of its own, also 18; the two must change together
// or the lines miss the ancestors' arrows.
constexpr int32_t kLevelIndent = 18;

}  // namespace

TreeGrid::TreeGrid(Control* parent) : Grid(parent) {}

TreeGrid::TreeGrid(Control* parent, const Grid& model) : Grid(parent, model) {}

void TreeGrid::SetTreeCellAt(int32_t row, int32_t column, Field* field) {
    SetTreeCell(row >= 0 ? RowAt(row) : nullptr, column, field);
}

void TreeGrid::SetTreeCell(GridRow* row, int32_t column, Field* field) {
    SetCell(row, column, field);
    auto* tree = dynamic_cast<TreeField*>(field);
    // Tested after SetCell, because Expand needs the field's row and column in this grid.
    if (tree && tree->IsExpanded() && tree->ParentGrid() == this) Expand(tree);
}

void TreeGrid::RemoveCell(GridRow* row, int32_t column) {
    if (row == nullptr) return;
    auto* tree = dynamic_cast<TreeField*>(row->CellAt(column));
    // Collapse finds the rows through the field's own cell, so it has to run before that cell is
    // removed.
    if (tree && tree->IsExpanded()) Collapse(tree);
    Grid::RemoveCell(row, column);
}

bool TreeGrid::ShowsChildren(TreeField* field) {
    if (field->ParentGrid() != this || !field->HasTreeChildren()) return false;
    const int32_t column = field->ColumnIndex();
    // Besides checking the row, this call puts the cursor on it for Next() below; no other walk of
    // the rows may come between.
    if (IndexOfRow(field->Row()) < 0) return false;
    const GridRow* below = Rows().Next();
    return below && below->CellAt(column) == field->FirstTreeChild();
}

void TreeGrid::CollectShown(TreeField* field, std::vector<TreeField*>& shown) {
    for (TreeField* child = field->FirstTreeChild(); child; child = child->NextTreeSibling()) {
        child->SetIndent(field->Indent() + kLevelIndent);
        shown.push_back(child);
        if (child->IsExpanded()) CollectShown(child, shown);
    }
}

// With two children, the first expanded over three leaves, the count is (1 + 3) + (1 + 0) = 5.
int32_t TreeGrid::ShownRowCount(const TreeField* field) {
    if (!field->IsExpanded()) return 0;
    int32_t count = 0;
    for (const TreeField* child = field->FirstTreeChild(); child; child = child->NextTreeSibling())
        count += 1 + ShownRowCount(child);
    return count;
}

// The whole shown subtree is placed at once: one run of new rows below the field, filled in
// row order, so that expanding stays linear in the rows.
void TreeGrid::Expand(TreeField* field) {
    // The test looks at the rows, not at the expanded mark, so a field marked before it was placed
    // still gets its rows.
    if (field == nullptr || ShowsChildren(field) || field->ParentGrid() != this || !field->HasTreeChildren())
        return;
    const int32_t column = field->ColumnIndex();
    const int32_t index = IndexOfRow(field->Row());
    std::vector<TreeField*> shown;
    CollectShown(field, shown);
    const std::vector<GridRow*> rows = InsertRowsBelow(index, static_cast<int32_t>(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i) SetCell(rows[i], column, shown[i]);
    field->MarkExpanded();
    RepaintFrom(index);
    // The view moves to the last direct child, which may have shown descendants below it.
    TreeField* last = field->FirstTreeChild();
    while (last->NextTreeSibling()) last = last->NextTreeSibling();
    EnsureCellVisible(last);
}

// The rows below the field that hold its shown subtree lose their cells, then the rows go;
// the expanded descendants are collapsed with it.
void TreeGrid::Collapse(TreeField* field) {
    if (field == nullptr || !ShowsChildren(field)) return;
    const int32_t column = field->ColumnIndex();
    const int32_t index = IndexOfRow(field->Row());
    std::vector<TreeField*> shown;
    CollectShown(field, shown);
    std::vector<GridRow*> rows;
    for (GridRow* row = RowAt(index + 1); row && rows.size() < shown.size(); row = Rows().Next()) {
        // Stopping at the first mismatch keeps rows[i] paired with shown[i] and leaves foreign
        // rows alone.
        if (row->CellAt(column) != shown[rows.size()]) break;
        rows.push_back(row);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // The base version is called because the override would collapse an expanded descendant
        // here and delete rows that this list still holds.
        Grid::RemoveCell(rows[i], column);
        shown[i]->MarkCollapsed();
    }
    DeleteRows(index + 1, static_cast<int32_t>(rows.size()));
    field->MarkCollapsed();
    RepaintFrom(index);
}

void TreeGrid::OnChildAdded(TreeField* parent, TreeField* child) {
    if (parent->ParentGrid() != this) return;
    const int32_t column = parent->ColumnIndex();
    const int32_t index = IndexOfRow(parent->Row());
    // Skips the rows of the earlier children: with the parent in row 4 and one earlier child
    // showing two rows of its own, the new row goes in at 5 + 1 + 2 = 8.
    int32_t at = index + 1;
    for (TreeField* sibling = parent->FirstTreeChild(); sibling && sibling != child;
         sibling = sibling->NextTreeSibling()) {
        const GridRow* row = Rows().Next();
        if (row == nullptr || row->CellAt(column) != sibling) break;
        const int32_t skipped = ShownRowCount(sibling);
        for (int32_t i = 0; i < skipped; ++i) Rows().Next();
        at += 1 + skipped;
    }
    child->SetIndent(parent->Indent() + kLevelIndent);
    SetTreeCell(InsertRow(at), column, child);
    RepaintFrom(index);
}

void TreeGrid::OnChildRemoved(TreeField* parent, TreeField* child) {
    if (child->ParentGrid() != this || parent->ParentGrid() != this) return;
    // The row is fetched while the child is still placed. Its index is looked up after RemoveCell,
    // which may have collapsed the child and deleted the rows below it.
    GridRow* row = child->Row();
    RemoveCell(row, child->ColumnIndex());
    RemoveRow(IndexOfRow(row));
    RepaintFrom(IndexOfRow(parent->Row()));
}

bool TreeGrid::SelectSubtree(TreeField* field, bool selected) {
    bool changed = false;
    for (TreeField* child = field->FirstTreeChild(); child; child = child->NextTreeSibling()) {
        if (child->SetSelected(selected)) changed = true;
        // The recursion follows the links, not the rows, so it reaches collapsed children too.
        if (SelectSubtree(child, selected)) changed = true;
    }
    return changed;
}

bool TreeGrid::SetAllSelected(bool selected) {
    // The cells are gathered first, so the walk with the shared cursor is over before SetSelected
    // runs.
    std::vector<Field*> firsts;
    int32_t index = 0;
    for (GridRow* row = Rows().First(); row; row = Rows().Next(), ++index)
        if (index >= FirstDataRow())
            if (Field* first = row->FirstCell()) firsts.push_back(first);
    bool changed = false;
    for (Field* first : firsts) {
        if (first->SetSelected(selected)) changed = true;
        if (auto* tree = dynamic_cast<TreeField*>(first); tree && SelectSubtree(tree, selected)) changed = true;
    }
    return changed;
}

void TreeGrid::Toggle(TreeField* field) {
    if (ShowsChildren(field)) Collapse(field);
    else Expand(field);
}

bool TreeGrid::OnKeyDown(int32_t key) {
    auto* tree = key == kKeyEnter ? dynamic_cast<TreeField*>(CurrentCell()) : nullptr;
    if (tree == nullptr || !tree->HasTreeChildren()) return Grid::OnKeyDown(key);
    Toggle(tree);
    return true;
}

void TreeGrid::OnPress(int32_t qualifiers, Point point) {
    const int32_t row = RowIndexAtY(point.y - CellArea().top);
    auto* tree = dynamic_cast<TreeField*>(CellAt(row, ColumnIndexAtX(point.x - CellArea().left)));
    if (tree && tree->HasTreeChildren() && !tree->IsHidden()) {
        const int32_t x = point.x - tree->GetRect().left;
        // With an indent of 18 and an arrow width of 16, x from 18 to 33 toggles; other presses go
        // to Grid.
        if (x >= tree->Indent() && x < tree->Indent() + tree->ArrowWidth()) {
            SetCurrentRow(row);
            Toggle(tree);
            return;
        }
    }
    Grid::OnPress(qualifiers, point);
}
