/*
 * Keeps the scene's items as one tree in the panel's list, hung under a single top row that stands
 * for the root entry. FillRows clears the old tree, then lets that row build its descendants,
 * while Handle turns the list's selection changes into the panel's own notification.
 */
#include "scene/pages/LayoutItemsPanel.h"

#include "scene/SceneEditor.h"
#include "scene/pages/EntryRow.h"

namespace {

constexpr const char* kTitle = "Layout Items";

}  // namespace

LayoutItemsPanel::LayoutItemsPanel(Control* parent) : EntryListPanel(parent, kTitle) {
    List().SetMultiSelect(true);
}

int32_t LayoutItemsPanel::Handle(const Message& message) {
    const int32_t count = EntryListPanel::Handle(message);
    if (!IsNotificationFrom(message, &List()) || message.data != MsgGridSelection) return count;
    NotifyOwner(MsgLayoutItemsSelection);
    return count + 1;
}

EntryRow* LayoutItemsPanel::SceneRow() const { return static_cast<EntryRow*>(sceneRow_.Get()); }

void LayoutItemsPanel::EmptyRows() {
    DeleteRow(SceneRow());
    List().InvalidateAndRedraw();
}

// The scene's row shows its items at once; the list starts at its top.
void LayoutItemsPanel::FillRows() {
    EmptyRows();
    SceneEntry* root = Editor() != nullptr ? Editor()->Root() : nullptr;
    if (root == nullptr) return;
    auto* row = new EntryRow(&List());
    row->AttachEntry(root);
    // AttachEntry sets the label and check marks from the entry, so the fixed label and the hiding
    // must come after it.
    row->SetLabel("Scene");
    row->SetSelectable(false);
    row->HideCheckMarks();
    row->MarkExpanded();
    sceneRow_.Set(row);
    List().SetTreeCell(nullptr, 0, row);
    List().EnsureCellVisible(row);
}
