/*
 * Turns the menu and key commands of a project item into messages for the document. A key is
 * mapped to a menu index and goes on through HandleMenu, so both inputs share one path. Cloning
 * changes the tree at once, through Duplicate, and then posts; deletion leaves the tree as it is
 * and only posts.
 */
#include "project/ProjectItem.h"

#include "document/TreeDocument.h"
#include "engine/CurrentSimulation.h"
#include "platform/PanelInput.h"
#include "project/MenuIcons.h"
#include "ui/Message.h"
#include "ui/MessageNode.h"

ProjectItem::ProjectItem() {
    SetActive(true);
    AddItemMenu();
}

ProjectItem::ProjectItem(const ProjectItem& other) : ZDPropertyGroup(other) {
    SetActive(true);
    AddItemMenu();
    String copyName;
    copyName.Format("%s (copy)", other.Name().Text());
    SetName(copyName);
}

// The order must match kCloneCommand (0) and kDeleteCommand (1), the indexes that HandleMenu
// switches on.
void ProjectItem::AddItemMenu() {
    AddCommand("Clone", PlusMenuIcon(), kMenuIconSize);
    AddCommand("Delete", CrossMenuIcon(), kMenuIconSize);
}

bool ProjectItem::HandleKey(int32_t key, TreeDocument& listener) {
    if (key == 'C' || key == 'c') return HandleMenu(kCloneCommand, listener);
    if (key == kKeyDelete) return HandleMenu(kDeleteCommand, listener);
    return false;
}

bool ProjectItem::HandleMenu(int32_t index, TreeDocument& listener) {
    switch (index) {
        case kCloneCommand:
            // Without a parent Duplicate gives null: nothing is posted, yet the command counts as
            // handled.
            if (ProjectItem* copy = Duplicate()) MessageNode::Post(&listener, {MsgItemCreated, PointerArg(copy), 0});
            return true;
        case kDeleteCommand:
            MessageNode::Post(&listener, {MsgItemDelete, PointerArg(this), 0});
            return true;
        case kActivateCommand:
            ToggleActive(CurrentSimulation());
            MessageNode::Post(&listener, {MsgItemChanged, PointerArg(this), 0});
            return true;
        default:
            return false;
    }
}

void ProjectItem::ToggleActive(Simulation* /*simulation*/) {}

ProjectItem* ProjectItem::Duplicate() {
    PropertyGroup* parent = ParentGroup();
    if (parent == nullptr) return nullptr;
    // From release() on no smart pointer owns the copy, so the parent is checked before anything
    // is cloned.
    ProjectItem* copy = Clone().release();
    parent->AppendChild(copy);
    return copy;
}
