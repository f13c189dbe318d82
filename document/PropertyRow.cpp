/*
 * Keeps a row and its value editor side by side in the tree grid. Placement and removal messages
 * arrive in Handle, which calls ShowEditor or HideEditor to put the editor one column to the right
 * or take it out. The editor has to exist before the row is placed, because ShowEditor returns
 * without one.
 */
#include "document/PropertyRow.h"

#include "document/LabelField.h"
#include "document/RowIcons.h"
#include "ui/Palette.h"
#include "ui/TreeGrid.h"

namespace {

constexpr int32_t kRowMinHeight = 18;
constexpr int32_t kRowMinWidth = 20;

}  // namespace

PropertyRow::PropertyRow(Control* sheet) : TreeField(sheet) {
    SetSelectable(false);
    SetMinHeight(kRowMinHeight);
    SetMinWidth(kRowMinWidth);
    SetArrowWidth(kRowIconSize);
}

PropertyRow::~PropertyRow() { delete editor_; }

int32_t PropertyRow::Handle(const Message& message) {
    const int32_t count = TreeField::Handle(message);
    if (message.id == MsgCellPlaced) {
        ShowEditor();
        return count + 1;
    }
    if (message.id == MsgCellRemoved) {
        HideEditor();
        return count + 1;
    }
    return count;
}

TreeGrid* PropertyRow::PlacedGrid() const { return dynamic_cast<TreeGrid*>(ParentGrid()); }

void PropertyRow::ShowEditor() {
    TreeGrid* grid = PlacedGrid();
    // A row in column 0 of a one-column grid has EditorColumn() 1, and 1 >= 1 leaves the editor
    // unplaced.
    if (grid == nullptr || editor_ == nullptr || EditorColumn() >= grid->ColumnCount()) return;
    grid->SetTreeCell(Row(), EditorColumn(), editor_);
    Refresh();
}

void PropertyRow::HideEditor() {
    TreeGrid* grid = PlacedGrid();
    // An editor that isn't placed in this grid has no cell here, so its row and column must not be
    // used to remove one.
    if (grid && editor_ && editor_->ParentGrid() == grid) grid->RemoveCell(editor_->Row(), editor_->ColumnIndex());
}

void PropertyRow::CreateEditor() {
    if (editor_) return;
    AdoptEditor(new LabelField(Sheet()), Palette::DimText);
    editor_->SetFocusable(false);
}

void PropertyRow::AdoptEditor(ValueField* editor, int32_t labelColour) {
    // An earlier editor would be dropped undeleted, so CreateEditor and MakeEditorOnce come here
    // only while the pointer is null.
    editor_ = editor;
    editor->SetLabelColour(labelColour);
    editor->SetBackgroundColour(BackgroundColour());
    editor->SetSelectionColour(SelectionColour());
    editor->SetStyle(Style());
}

ValueField* PropertyRow::SwapEditor(ValueField* editor) {
    ValueField* old = editor_;
    editor_ = editor;
    return old;
}

void PropertyRow::Refresh() {
    // A child without the changing flag is skipped along with its whole subtree.
    for (PropertyRow* child = FirstChildRow(); child; child = child->NextSiblingRow())
        if (child->ShowsChangingValue()) child->Refresh();
    if (editor_) editor_->Refresh();
}

PropertyRow* PropertyRow::FirstChildRow() const { return dynamic_cast<PropertyRow*>(FirstTreeChild()); }

PropertyRow* PropertyRow::NextSiblingRow() const { return dynamic_cast<PropertyRow*>(NextTreeSibling()); }

PropertyRow* PropertyRow::FindRow(int32_t id) {
    if (rowId_ == id) return this;
    // Asking the first child is enough: its own FindRow goes on to its siblings.
    if (PropertyRow* child = FirstChildRow())
        if (PropertyRow* found = child->FindRow(id)) return found;
    PropertyRow* next = NextSiblingRow();
    return next ? next->FindRow(id) : nullptr;
}

int32_t PropertyRow::AddRowMenuEntry(const char* text) { return AddMenuEntry(Sheet(), text, &RowMenuIcon()); }

void PropertyRow::RepaintSheet() {
    Sheet()->Invalidate();
    Sheet()->RequestRedraw();
}

// One pixel lower when expanded, so the turned triangle sits on the label's line.
void PropertyRow::DrawExpandArrow(TreeState state) {
    const Rect rect = GetRect();
    // With top 0 and bottom 17, y is (17 - 15) / 2 = 1 when collapsed and 2 when expanded.
    const int32_t y = (rect.bottom - rect.top - 15) / 2 + (state == TreeState::Expanded ? 1 : 0);
    DrawRGBImage(ExpandIconPixels(state), kRowIconSize, kRowIconSize, Indent(), y);
}
