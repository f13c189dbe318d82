/*
 * Turns the choice of a row's first menu entry into a notification to the row's owner. A header
 * sends its add code and changes no entry itself, while a plug-in row first marks its entries for
 * removal and then sends its remove code. A header keeps no pointer to its plug-in row: finding,
 * making and deleting it go through the header's first tree child.
 */
#include "scene/pages/PluginRows.h"

#include "ui/PopupMenu.h"

namespace {

// The rows act only on the first entry of their menus.
bool FirstEntryChosen(const Field& row) { return row.ContextMenu() != nullptr && row.ContextMenu()->Highlight() == 0; }

}  // namespace

PluginHeaderRow::PluginHeaderRow(Control* grid, const char* label, MessageId addCode)
    : EntryRow(grid), addCode_(addCode) {
    SetLabel(label);
    SetSelectable(false);
    HideCheckMarks();
    AddMenuEntry(grid, "Add Plugin", nullptr);
    MarkExpanded();
}

void PluginHeaderRow::AttachEntry(SceneEntry*) {}

void PluginHeaderRow::OnMenu() {
    if (FirstEntryChosen(*this)) NotifyOwner(addCode_);
}

PluginRow* PluginHeaderRow::PluginRowShown() const { return static_cast<PluginRow*>(FirstTreeChild()); }

PluginRow& PluginHeaderRow::ShowPluginRow() {
    if (PluginRow* shown = PluginRowShown()) return *shown;
    PluginRow* row = NewPluginRow();
    // The row takes over the header's owner as it is now, so a header needs its owner before its
    // first row is made.
    row->SetOwner(Owner());
    AttachChild(row);
    return *row;
}

void PluginHeaderRow::RemovePluginRow() { delete PluginRowShown(); }

PluginRow::PluginRow(Control* grid, MessageId removeCode) : EntryRow(grid), removeCode_(removeCode) {
    AddMenuEntry(grid, "Remove Plugin", nullptr);
}

void PluginRow::OnMenu() {
    if (!FirstEntryChosen(*this)) return;
    // The marks are set before the owner is told, because the panel answers by redrawing the list
    // and reporting the scene as marked.
    for (SceneEntry* entry : Entries())
        if (auto* plugin = dynamic_cast<PluginEntry*>(entry)) plugin->SetAction(PluginAction::Remove);
    InvalidateAndRedraw();
    NotifyOwner(removeCode_);
}

AddItemMotionPluginRow::AddItemMotionPluginRow(Control* grid)
    : PluginHeaderRow(grid, "Item Motion Plugins", MsgAddItemMotionPlugin) {}

AddDisplacementPluginRow::AddDisplacementPluginRow(Control* grid)
    : PluginHeaderRow(grid, "Displacement Plugins", MsgAddDisplacementPlugin) {}
