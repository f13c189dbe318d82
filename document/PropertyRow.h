#pragma once

#include <cstdint>

#include "ui/TreeField.h"

class TreeGrid;
class ValueField;

// One line of a property sheet: a tree field in the sheet's first column with the
// property's label, an identifier that the sheet maps edited values to, optional child rows
// shown when it is expanded, and a value editor that it shows in the next column of the
// same grid row exactly while it is placed itself.
//
// Rows and their editors are built with the sheet as parent: the control tree owns them.
// A row deletes its own editor when it is destroyed; its child rows are linked, not owned.
class PropertyRow : public TreeField {
public:
    explicit PropertyRow(Control* sheet);
    ~PropertyRow() override;

    // Placed in a cell: the editor follows; taken out: the editor goes too.
    int32_t Handle(const Message& message) override;
    void DrawExpandArrow(TreeState state) override;

    // Refreshes the child rows that show changing values, then the editor.
    virtual void Refresh();
    // The base editor: a read-only label. Nothing when the editor exists.
    virtual void CreateEditor();
    // This row, its descendants and its following siblings, in that order; null when no
    // row has the identifier.
    virtual PropertyRow* FindRow(int32_t id);
    virtual void ShowEditor();
    virtual void HideEditor();

    int32_t RowId() const { return rowId_; }
    void SetRowId(int32_t id) { rowId_ = id; }
    // Rows of values that change with time (parameters): the sheet refreshes them when the
    // time or the values change.
    bool ShowsChangingValue() const { return changingValue_; }
    void SetChangingValue(bool changing) { changingValue_ = changing; }
    ValueField* Editor() const { return editor_; }
    PropertyRow* FirstChildRow() const;
    PropertyRow* NextSiblingRow() const;

    // Appends a context-menu entry with the rows' icon; the menu is a child of the sheet.
    int32_t AddRowMenuEntry(const char* text);

protected:
    // Takes over the editor, made with the sheet as parent, and gives it the row's
    // background, selection colour and style and the label colour.
    void AdoptEditor(ValueField* editor, int32_t labelColour);
    // Puts another editor in the editor's place and returns the one it replaces, neither
    // deleted: the caller owns the one not in place.
    ValueField* SwapEditor(ValueField* editor);
    // The row's editor, made once: an editor of that type with the row's colours.
    template <class Editor>
    Editor* MakeEditorOnce(int32_t labelColour) {
        if (editor_ == nullptr) AdoptEditor(new Editor(Sheet()), labelColour);
        return static_cast<Editor*>(editor_);
    }
    // The sheet: the grid the row was built in.
    Control* Sheet() const { return ParentControl(); }
    // The tree grid the row is placed in, or null.
    TreeGrid* PlacedGrid() const;
    // Grid row and column of the row's editor: one column right of the row.
    int32_t EditorColumn() const { return ColumnIndex() + 1; }
    void RepaintSheet();

private:
    int32_t rowId_ = 0;
    bool changingValue_ = false;
    ValueField* editor_ = nullptr;
};
