/*
 * Sets up a three-column tree grid inside a panel and keeps it fitted to the panel's size. Each
 * resize message leads to Layout, which shares out the width; DeleteRow takes rows away again.
 */
#include "scene/pages/EntryListPanel.h"

#include <algorithm>

#include "scene/pages/EntryRow.h"

namespace {

constexpr int32_t kRowHeight = 19;
constexpr int32_t kInLayoutMargin = 10;
constexpr int32_t kInFileMargin = 30;
constexpr int32_t kScrollBarRoom = 39;
constexpr const char* kInLayout = "In Layout";
constexpr const char* kInFile = "In File";

}  // namespace

EntryListPanel::EntryListPanel(Control* parent, const char* title) : Field(parent), list_(new TreeGrid(this)) {
    SetSelectable(false);
    list_->SetStyle(1);
    list_->SetDefaultRowHeight(kRowHeight);
    list_->SetHorizontalScrollAllowed(false);
    // The order matters: Layout and the entry rows address these columns by index, 0 to 2.
    list_->AddTitledColumn(title);
    list_->AddTitledColumn(kInLayout);
    list_->AddTitledColumn(kInFile);
}

int32_t EntryListPanel::Handle(const Message& message) {
    const int32_t count = Field::Handle(message);
    if (message.id != MsgResized) return count;
    Layout(*message.ParamAs<const Size>());
    return count + 1;
}

void EntryListPanel::Layout(Size size) {
    const int32_t inLayout = TextWidth(kInLayout) + kInLayoutMargin;
    const int32_t inFile = TextWidth(kInFile) + kInFileMargin;
    // With titles 50 and 40 pixels wide, the check columns get 60 and 70, and a panel of 400
    // leaves 400 - 60 - 70 - 39 = 231. A narrow panel gives 0, never a negative width.
    list_->SetColumnWidth(0, std::max(size.width - inLayout - inFile - kScrollBarRoom, 0));
    list_->SetColumnWidth(1, inLayout);
    list_->SetColumnWidth(2, inFile);
    list_->SetRect({0, size.width - 1, 0, size.height - 1});
}

// Taking the row out first collapses its shown tree in one step, rather than one row at a
// time as each child row leaves.
void EntryListPanel::DeleteRow(EntryRow* row) {
    if (row == nullptr) return;
    if (GridRow* placed = row->Row(); placed != nullptr && row->ParentGrid() == list_) {
        const int32_t index = list_->IndexOfRow(placed);
        list_->RemoveCell(placed, row->ColumnIndex());
        list_->RemoveRow(index);
    }
    // A row that is not placed in this grid is deleted all the same.
    delete row;
}
