/*
 * Joins the tree grid to the document shown in its pane. Clicks and drags go to the grid first or
 * last as each needs, while selection changes are mirrored into the document and the clicked item
 * is named in its status. A right place in the grid opens a menu built from the item's commands;
 * the choice comes back through Handle to OnMenuChosen, which runs it on the item kept in
 * menuItem_. Pane, document and node can each be absent, so the methods test for null before using
 * them.
 */
#include "document/ProjectTreeList.h"

#include <utility>

#include "document/ProjectTreePane.h"
#include "document/ProjectTreeRow.h"
#include "document/TreeDocument.h"

namespace {

constexpr const char* kActiveItem = "Active Item: ";

}  // namespace

// The menu is given the address of menuEntries_, so FillMenu refills that same list in place.
ProjectTreeList::ProjectTreeList(Control* parent) : TreeGrid(parent), menu_(new PopupMenu(this)) {
    menu_->SetOwner(this);
    menu_->SetEntries(&menuEntries_);
}

// Null without a pane, and also when the pane shows a document that is not a TreeDocument.
TreeDocument* ProjectTreeList::AttachedDocument() const {
    return pane_ ? dynamic_cast<TreeDocument*>(pane_->GetDocument()) : nullptr;
}

PropertyGroup* ProjectTreeList::NodeOf(Field* cell) {
    const auto* row = dynamic_cast<ProjectTreeRow*>(cell);
    return row ? row->Node() : nullptr;
}

int32_t ProjectTreeList::Handle(const Message& message) {
    const int32_t count = TreeGrid::Handle(message);
    // A choice is looked at only if the base class left the message unhandled.
    if (count != 0 || !IsNotificationFrom(message, menu_) || message.data != MsgPopupChosen) return count;
    OnMenuChosen();
    return 1;
}

bool ProjectTreeList::OnKeyDown(int32_t key) {
    TreeDocument* document = AttachedDocument();
    // The document is offered the key first, but only with a data row current; a key it declines
    // goes on to the grid.
    PropertyGroup* node = CurrentRow() >= FirstDataRow() ? NodeOf(CurrentCell()) : nullptr;
    if (document && node && document->ItemKey(key, node)) return true;
    return TreeGrid::OnKeyDown(key);
}

// Items of one type only: a selection of controllers cannot take a camera.
bool ProjectTreeList::IsCellSelectable(Field* cell) {
    if (!TreeGrid::IsCellSelectable(cell)) return false;
    PropertyGroup* node = NodeOf(cell);
    if (node == nullptr) return false;
    TreeDocument* document = AttachedDocument();
    PropertyGroup* first = document ? document->NextSelected(SelectionWalk::Restart) : nullptr;
    // With nothing selected, a cell of whatever type qualifies; after that the first selected item
    // sets the type.
    return first == nullptr || String(first->TypeName()).Equals(node->TypeName());
}

bool ProjectTreeList::SetCellSelected(Field* cell, bool selected) {
    // The document is told only after the grid accepts the change, so a refused cell does not
    // enter its selection.
    if (!TreeGrid::SetCellSelected(cell, selected)) return false;
    if (TreeDocument* document = AttachedDocument()) {
        if (selected) document->Select(NodeOf(cell));
        else document->Deselect(NodeOf(cell));
    }
    return true;
}

void ProjectTreeList::ClickCell(Field* cell) {
    // Emptied first, so that an earlier selection of another type does not make IsCellSelectable
    // refuse the clicked cell.
    if (TreeDocument* document = AttachedDocument()) document->ClearSelection();
    TreeGrid::ClickCell(cell);
    if (IsCellSelectable(cell)) ShowActiveItem(cell);
}

void ProjectTreeList::DragSelectCell(Field* cell) {
    TreeGrid::DragSelectCell(cell);
    if (IsCellSelectable(cell)) ShowActiveItem(cell);
}

// The clicked cell's item: the grid makes the clicked row current only after the click.
void ProjectTreeList::ShowActiveItem(Field* cell) {
    TreeDocument* document = AttachedDocument();
    PropertyGroup* node = NodeOf(cell);
    if (document == nullptr || node == nullptr) return;
    document->Status().SetText((kActiveItem + node->Name()).Text(), pane_);
}

void ProjectTreeList::OpenCellMenu(int32_t /*qualifiers*/, Point point) {
    const int32_t row = RowIndexAtY(point.y - CellArea().top);
    if (row < 1) return;
    PropertyGroup* node = NodeOf(CellAt(row, ColumnIndexAtX(point.x - CellArea().left)));
    if (node == nullptr || pane_ == nullptr || node->Commands().empty()) return;
    menuItem_ = node;
    FillMenu(*node);
    // Right and bottom lie one before left and top, which with inclusive edges is an empty
    // rectangle: it gives the menu a position but no size.
    menu_->SetRect({point.x, point.x - 1, point.y, point.y - 1});
    menu_->SetHidden(false);
    menu_->SetCapture();
    menu_->SetFocus();
}

void ProjectTreeList::FillMenu(const PropertyGroup& node) {
    // The list holds plain pointers into ownedEntries_, so it is cleared before the entries are
    // destroyed.
    menuEntries_.Clear();
    ownedEntries_.clear();
    ownedIcons_.clear();
    for (const MenuCommand& command : node.Commands()) {
        auto entry = std::make_unique<MenuEntry>();
        entry->name = command.text;
        // Count is read before the append, so the data run 0, 1, 2 in the order of the commands.
        entry->datum = menuEntries_.Count();
        if (command.iconPixels) {
            const MenuIcon icon{command.iconSize, command.iconSize, command.iconPixels};
            ownedIcons_.push_back(std::make_unique<MenuIcon>(icon));
            entry->icon = ownedIcons_.back().get();
        }
        menuEntries_.Append(entry.get());
        ownedEntries_.push_back(std::move(entry));
    }
}

// The item may have gone while its menu was open, and a menu closed without a highlight
// chooses -1: only a listed command of an item still in the tree runs.
void ProjectTreeList::OnMenuChosen() {
    // Taking the item out leaves menuItem_ null, so one opening of the menu serves one choice.
    PropertyGroup* item = std::exchange(menuItem_, nullptr);
    TreeDocument* document = AttachedDocument();
    const int32_t index = menu_->Highlight();
    if (document == nullptr || !document->Contains(item)) return;
    // Commands is read only after Contains has confirmed the item, and the index is checked
    // against the list as it is now.
    if (index < 0 || index >= static_cast<int32_t>(item->Commands().size())) return;
    document->ItemMenu(index, item);
}

void ProjectTreeList::OnResize(Size size) {
    SetColumnWidth(0, size.width);
    TreeGrid::OnResize(size);
}
