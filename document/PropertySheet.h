#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/PropertyRow.h"
#include "ui/TreeGrid.h"

class PropertyGroup;
class SheetPane;
class TreeDocument;
class ValueField;

// How a sheet lays out its columns at a resize: an item sheet's two columns share the
// width; an editor page is one cell that fills the sheet.
enum class SheetLayout { TwoColumns, SingleCell };

// The editor of one kind of item: a two-column tree grid of property rows, labels in the
// first column and value editors in the second. The sheet builds its rows once and then
// binds them to the first item selected; the other selected items share every edit.
//
// Edits travel by row identifier: an editor that wrote a value sends MsgValueChanged with
// the value's address, the sheet turns it into the row's identifier through RowOfField,
// updates every selected item with it and tells the document's views. Editor-page requests
// (MsgOpenEditorPage, MsgCloseEditorPage) go on to the owner pane; MsgFocusNextRow moves
// the focus to the next row's editor.
//
// The title (the grid's page name) is the type tag of the items it edits, or a page name.
class PropertySheet : public TreeGrid {
public:
    // Multi-select, no columns.
    explicit PropertySheet(Control* parent);
    // Also the model's style, colours and scrolling.
    PropertySheet(Control* parent, const PropertySheet& model);
    // Forgets the item and deletes every row it built.
    ~PropertySheet() override;

    int32_t Dispatch(const Message& message) override;
    // MsgValueChanged, after the tree grid's own handling.
    int32_t Handle(const Message& message) override;
    // SelectRow.
    bool SetCellSelected(Field* cell, bool selected) override;
    // ClearRows.
    void RemoveAllCells() override;
    // The grid's own resize, then Layout.
    void OnResize(Size size) override;

    // Creates the row tree the first time; empty in the base.
    virtual void BuildRows() {}
    // Null unbinds. Otherwise the first item bound since the last unbind becomes the edited
    // item, and the item's open rows become the rows selected here now. A derived sheet then
    // binds its rows to the edited item's values and places its top-level rows.
    virtual void BindItem(PropertyGroup* item);
    // Tab or Enter in the editor: the focus moves to the editor of the next row below that
    // can take it, wrapping to the first data row.
    virtual void FocusNextRow(ValueField* editor);
    virtual void OnFieldChanged(const void* value);
    // The identifier of the row that edits the item's value at that address; 0 for none.
    virtual int32_t RowOfField(PropertyGroup* item, const void* value);

    // Takes every row out of the grid, forgets the item and deletes the row tree; the
    // next BuildRows makes it again.
    void ClearRows();
    // Selects or deselects a row; a change is remembered in the row and in the open rows of
    // every selected item.
    bool SelectRow(Field* row, bool selected);
    void Layout(Size size);
    // The document's status text, range and position, in that order.
    void ShowProgress(const char* text, uint32_t position, uint32_t minimum, uint32_t maximum);

    SheetPane* OwnerPane() const { return pane_; }
    void SetOwnerPane(SheetPane* pane) { pane_ = pane; }
    // The pane's document, or null.
    TreeDocument* Document() const;
    PropertyRow* RootRow() const { return root_.get(); }
    PropertyGroup* EditedItem() const { return edited_; }
    SheetLayout LayoutKind() const { return layout_; }
    void SetLayoutKind(SheetLayout layout) { layout_ = layout; }
    // The rows in pre-order from the root row (the root row itself not included).
    std::vector<PropertyRow*> AllRows() const;

protected:
    // For BuildRows: the invisible root row, made now.
    PropertyRow& MakeRootRow();
    // For BuildRows: a row of type R made with this sheet, attached below the parent, its
    // editor made, labelled and numbered in build order with the rows it brought along
    // (the components of a vector row).
    template <class R, class... Args>
    R& AddRow(PropertyRow& parent, const char* label, Args&&... args) {
        auto* row = new R(this, std::forward<Args>(args)...);
        parent.AttachChild(row);
        row->CreateEditor();
        row->SetLabel(label);
        NumberRows(*row);
        return *row;
    }
    // For BindItem: every top-level row not yet in the grid goes into column 0 of the next
    // data row, in order.
    void PlaceTopRows();

private:
    void NumberRows(PropertyRow& row);
    void DeleteRowTree();
    // The ids of the rows selected now, in pre-order.
    std::vector<int32_t> SelectedRowIds() const;
    std::vector<PropertyGroup*> SelectedItems() const;
    // The row walk of FocusNextRow; null when it comes back to the start.
    Control* NextFocusTarget(int32_t column, int32_t start, Field** cell);

    SheetPane* pane_ = nullptr;
    std::unique_ptr<PropertyRow> root_;
    PropertyGroup* edited_ = nullptr;
    SheetLayout layout_ = SheetLayout::TwoColumns;
    int32_t nextRowId_ = 1;
};
