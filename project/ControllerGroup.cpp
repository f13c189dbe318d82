/*
 * Fills the folder's command menu from one table and turns a chosen entry into a new child item.
 * The table position is the menu index, so BuildMenu and CreateController agree only while both
 * use the same order: index 5 makes a Fountain, 7 a Gravity. A kind without a factory still shows
 * in the menu, but choosing it creates nothing.
 */
#include "project/ControllerGroup.h"

#include <array>
#include <memory>

#include "document/TreeDocument.h"
#include "project/Fountain.h"
#include "project/Gravity.h"
#include "project/MenuIcons.h"
#include "project/ProjectItem.h"
#include "ui/Message.h"
#include "ui/MessageNode.h"

namespace {

using ControllerFactory = std::unique_ptr<ProjectItem> (*)();

template <class Item>
std::unique_ptr<ProjectItem> Make() {
    return std::make_unique<Item>();
}

struct ControllerKind {
    const char* menuText;
    ControllerFactory create;  // null: not made by this build
};

// In menu order.
constexpr std::array<ControllerKind, ControllerGroup::kControllerKinds> kKinds = {{
    {"Assembler", nullptr},
    {"Collision", nullptr},
    {"Death Wish", nullptr},
    {"Drag", nullptr},
    {"Flocking & Swarming", nullptr},
    {"Fountain", &Make<Fountain>},
    {"Force Field", nullptr},
    {"Gravity", &Make<Gravity>},
    {"Hair", nullptr},
    {"Mimic", nullptr},
    {"Particle Field", nullptr},
    {"Shader", nullptr},
    {"Spawner", nullptr},
    {"Wind", nullptr},
}};

}  // namespace

ControllerGroup::ControllerGroup() {
    SetName("Controllers");
    BuildMenu();
}

void ControllerGroup::BuildMenu() {
    for (const ControllerKind& kind : kKinds) AddCommand(kind.menuText, PlusMenuIcon(), kMenuIconSize);
}

bool ControllerGroup::HandleMenu(int32_t index, TreeDocument& listener) {
    CreateController(index, listener);
    return true;
}

void ControllerGroup::CreateController(int32_t index, TreeDocument& listener) {
    if (index < 0 || index >= kControllerKinds) return;
    const ControllerFactory create = kKinds[static_cast<size_t>(index)].create;
    if (create == nullptr) return;
    // release gives up the unique_ptr's ownership, so the pointer must reach the folder's child
    // list. The message is posted after the append, so it names an item already in the folder.
    ProjectItem* controller = create().release();
    AppendChild(controller);
    MessageNode::Post(&listener, {MsgItemCreated, PointerArg(controller), 0});
}
