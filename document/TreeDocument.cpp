/*
 * Owns an item tree and keeps the selection, the active item and its camera consistent while items
 * are created, picked and deleted. Item messages enter through Handle, change that state and leave
 * as change flags to the views. The helpers for selecting and deleting return the flags still to
 * be sent, which their callers pass to Notify. The raw item pointers held here point into the
 * tree, so they are dropped or moved before the nodes they name are deleted.
 */
#include "document/TreeDocument.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

constexpr const char* kIdle = "Idle";

}  // namespace

TreeDocument::TreeDocument() { SetCurrentStatus(&status_); }

// The status outlives no document: code that reports through the current status after the
// document is gone finds none.
TreeDocument::~TreeDocument() {
    Document::Close();
    ClearTree();
    if (CurrentStatus() == &status_) SetCurrentStatus(nullptr);
}

int32_t TreeDocument::New() {
    // The base is named explicitly because this class's Reset calls New, and an unqualified call
    // would recurse without end. Clear names Document::Close for the same reason.
    Document::Reset();
    time_ = 0.0;
    ShowIdle();
    return 1;
}

void TreeDocument::Clear() {
    Document::Close();
    ClearTree();
}

int32_t TreeDocument::Open(const String& fileName) {
    Clear();
    const int32_t result = Document::Open(fileName);
    ShowIdle();
    return result;
}

void TreeDocument::ClearTree() {
    ClearSelection();
    time_ = 0.0;
    activeItem_ = nullptr;
    activeCamera_ = nullptr;
    changedNode_ = nullptr;
    // root_ is null before the nodes are destroyed, so Contains answers false to a message that
    // arrives during their destruction.
    delete std::exchange(root_, nullptr);
}

void TreeDocument::ShowIdle() {
    status_.SetText(kIdle);
    // The status pane hides its progress bar for the range 0..0.
    status_.SetRange(0, 0);
}

void TreeDocument::SetRoot(std::unique_ptr<PropertyGroup> root) {
    assert(FirstView() == nullptr && "views are attached once the tree is set");
    ClearSelection();
    activeItem_ = nullptr;
    activeCamera_ = nullptr;
    changedNode_ = nullptr;
    // Unlike ClearTree, this leaves the current time as it is.
    delete root_;
    root_ = root.release();
}

bool TreeDocument::SetTime(double time) {
    time_ = time;
    return true;
}

bool TreeDocument::Contains(const PropertyGroup* item) const { return item && root_ && root_->Holds(item); }

// ---- Messages from items ----

int32_t TreeDocument::Handle(const Message& message) {
    auto* item = message.ParamAs<PropertyGroup>();
    switch (message.id) {
    case MsgItemCreated:
        if (!Contains(item)) return 0;
        Notify(SelectQuietly(item));
        changedNode_ = item->ParentGroup();
        Notify(ChangeFlag::Tree | ChangeFlag::Selection);
        return 1;
    case MsgItemDelete: return DeleteItem(item) ? 1 : 0;
    case MsgItemChanged:
        if (!Contains(item)) return 0;
        changedNode_ = item;
        Notify(ChangeFlag::Tree);
        return 1;
    default: return Document::Handle(message);
    }
}

bool TreeDocument::ItemMenu(int32_t index, PropertyGroup* item) {
    // Null stands for the whole tree, so a command that reports a tree change without naming a
    // node does not inherit the node of an earlier change.
    changedNode_ = nullptr;
    return Contains(item) && item->HandleMenu(index, *this);
}

bool TreeDocument::ItemKey(int32_t key, PropertyGroup* item) {
    changedNode_ = nullptr;
    return Contains(item) && item->HandleKey(key, *this);
}

// ---- Selection and the active item ----

void TreeDocument::SetActiveItem(PropertyGroup* item) {
    if (item == nullptr) return;
    ::ViewCamera* camera = item->ViewCamera();
    if (camera == nullptr) return;
    activeItem_ = item;
    activeCamera_ = camera;
    Notify(ChangeFlag::Selection);
}

void TreeDocument::ClearSelection() {
    for (PropertyGroup* item : selection_) item->SetSelected(false);
    selection_.clear();
    selectionCursor_ = 0;
}

uint32_t TreeDocument::SelectQuietly(PropertyGroup* item) {
    ClearSelection();
    selection_.push_back(item);
    item->SetSelected(true);
    ::ViewCamera* camera = item->ViewCamera();
    if (camera == nullptr) return ChangeFlag::Selection;
    activeItem_ = item;
    activeCamera_ = camera;
    // The active item has moved as well, so the tree flag joins the selection flag.
    return ChangeFlag::Selection | ChangeFlag::Tree;
}

bool TreeDocument::Select(PropertyGroup* item) {
    if (item == nullptr) return false;
    Notify(SelectQuietly(item));
    return true;
}

bool TreeDocument::Deselect(PropertyGroup* item) {
    if (item == nullptr) return false;
    const auto found = std::ranges::find(selection_, item);
    const bool listed = found != selection_.end();
    if (listed) selection_.erase(found);
    item->SetSelected(false);
    // Sent even when the item was not in the list.
    Notify(ChangeFlag::Selection);
    return listed;
}

PropertyGroup* TreeDocument::NextSelected(SelectionWalk walk) {
    if (walk == SelectionWalk::Restart) selectionCursor_ = 0;
    else if (selectionCursor_ < selection_.size()) ++selectionCursor_;
    return selectionCursor_ < selection_.size() ? selection_[selectionCursor_] : nullptr;
}

bool TreeDocument::PickItem(const Vec3& start, const Vec3& end) {
    if (root_ == nullptr) return false;
    double distance = 1.0;
    PropertyGroup* picked = root_->PickInTree(start, end, distance);
    if (picked == nullptr) picked = activeItem_;
    if (picked == nullptr || picked->IsSelected()) return false;
    Notify(SelectQuietly(picked));
    return true;
}

// ---- Deleting ----

PropertyGroup* TreeDocument::Neighbour(const PropertyGroup* item) {
    if (PropertyGroup* next = item->NextSiblingGroup()) return next;
    if (PropertyGroup* previous = item->PreviousSiblingGroup()) return previous;
    return item->ParentGroup();
}

// Every item of the deleted subtree leaves the selection, so that nothing keeps a freed node.
// The item itself hands the selection on to its neighbour; selected items below it just go.
uint32_t TreeDocument::ReleaseSelection(PropertyGroup* item) {
    // The item leaves the list and the views hear of it before the neighbour is selected.
    // SelectQuietly then clears the list, so other selected items are deselected too, wherever
    // they are in the tree.
    if (item->IsSelected()) {
        std::erase(selection_, item);
        item->SetSelected(false);
        Notify(ChangeFlag::Selection);
        if (PropertyGroup* neighbour = Neighbour(item)) Notify(SelectQuietly(neighbour));
        return ChangeFlag::Selection | ChangeFlag::Tree;
    }
    const size_t before = selection_.size();
    std::erase_if(selection_, [&](PropertyGroup* selected) {
        if (!item->Holds(selected)) return false;
        selected->SetSelected(false);
        return true;
    });
    // The list can only shrink here, so an equal size means that nothing below the item was
    // selected.
    return selection_.size() == before ? 0 : ChangeFlag::Selection;
}

// The neighbour takes over the active item when it has a camera; otherwise the document is
// left without one rather than looking through a freed camera.
uint32_t TreeDocument::ReleaseActiveItem(PropertyGroup* item) {
    // ReleaseSelection may already have made the neighbour active; the active item is then outside
    // the subtree and nothing is left to do.
    if (activeItem_ == nullptr || !item->Holds(activeItem_)) return 0;
    PropertyGroup* neighbour = Neighbour(item);
    if (::ViewCamera* camera = neighbour ? neighbour->ViewCamera() : nullptr) {
        activeItem_ = neighbour;
        activeCamera_ = camera;
        Notify(ChangeFlag::Selection);
        // The views have just been told, so no flag is left for the caller.
        return 0;
    }
    activeItem_ = nullptr;
    activeCamera_ = nullptr;
    return ChangeFlag::Selection;
}

bool TreeDocument::DeleteItem(PropertyGroup* item) {
    if (item == root_ || !Contains(item)) return false;
    uint32_t flags = ChangeFlag::Tree;
    // Both releases look up the neighbour through the item's siblings and parent, so they must run
    // before Detach. The selection goes first, as it can move the active item too.
    flags |= ReleaseSelection(item);
    flags |= ReleaseActiveItem(item);
    // Read while the item still has its parent. The views are then notified between Detach and
    // delete: they find a tree without the item, while pointers they still hold to it remain
    // valid.
    changedNode_ = item->ParentGroup();
    item->Detach();
    Notify(flags);
    delete item;
    return true;
}
