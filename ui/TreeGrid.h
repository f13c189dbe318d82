#pragma once

#include <cstdint>
#include <vector>

#include "ui/Grid.h"
#include "ui/TreeField.h"

// A grid that shows trees of fields: expanding a TreeField inserts a row for each child below
// it, indented 18 px further, and for the children of every expanded child in turn;
// collapsing takes those rows out again. Enter and a press on the arrow toggle a field.
class TreeGrid : public Grid {
public:
    explicit TreeGrid(Control* parent);
    TreeGrid(Control* parent, const Grid& model);

    // Enter toggles the current cell when it has children.
    bool OnKeyDown(int32_t key) override;
    // Also every field below each row's first cell in its tree, shown or not.
    bool SetAllSelected(bool selected) override;
    // Collapses an expanded field first.
    void RemoveCell(GridRow* row, int32_t column) override;
    // A press on the arrow of a field with children makes its row current and toggles it.
    void OnPress(int32_t qualifiers, Point point) override;

    // SetCell; a tree field marked expanded then shows its children too.
    virtual void SetTreeCell(GridRow* row, int32_t column, Field* field);
    // Nothing for a field without children, one that is not placed here, or one whose
    // children already show.
    virtual void Expand(TreeField* field);
    // Nothing unless the field's children show below it.
    virtual void Collapse(TreeField* field);
    // The field (expanded) has a new last child: it gets its row after the rows of the
    // children before it.
    virtual void OnChildAdded(TreeField* parent, TreeField* child);
    // The child left the expanded parent: its rows go.
    virtual void OnChildRemoved(TreeField* parent, TreeField* child);

    void SetTreeCellAt(int32_t row, int32_t column, Field* field);
    // Whether the row below the field holds its first child.
    bool ShowsChildren(TreeField* field);

private:
    void Toggle(TreeField* field);
    // The fields that show below an expanded field, in row order, given their indents.
    static void CollectShown(TreeField* field, std::vector<TreeField*>& shown);
    // The rows the field's shown descendants take below it.
    static int32_t ShownRowCount(const TreeField* field);
    static bool SelectSubtree(TreeField* field, bool selected);
};
