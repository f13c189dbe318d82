#include "project/ControllerGroup.h"

#include <array>
#include <memory>

#include "document/TreeDocument.h"
#include "project/Assembler.h"
#include "project/Collision.h"
#include "project/DeathWish.h"
#include "project/Drag.h"
#include "project/Flocking.h"
#include "project/ForceField.h"
#include "project/Fountain.h"
#include "project/Gravity.h"
#include "project/Hair.h"
#include "project/MenuIcons.h"
#include "project/Mimic.h"
#include "project/ParticleField.h"
#include "project/ProjectItem.h"
#include "project/Shader.h"
#include "project/Spawner.h"
#include "project/Wind.h"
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
    ControllerFactory create;
};

// In menu order.
constexpr std::array<ControllerKind, ControllerGroup::kControllerKinds> kKinds = {{
    {"Assembler", &Make<Assembler>},
    {"Collision", &Make<Collision>},
    {"Death Wish", &Make<DeathWish>},
    {"Drag", &Make<Drag>},
    {"Flocking & Swarming", &Make<Flocking>},
    {"Fountain", &Make<Fountain>},
    {"Force Field", &Make<ForceField>},
    {"Gravity", &Make<Gravity>},
    {"Hair", &Make<FountainHair>},
    {"Mimic", &Make<Mimic>},
    {"Particle Field", &Make<ParticleField>},
    {"Shader", &Make<Shader>},
    {"Spawner", &Make<FountainSpawner>},
    {"Wind", &Make<Wind>},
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
    ProjectItem* controller = kKinds[static_cast<size_t>(index)].create().release();
    AppendChild(controller);
    MessageNode::Post(&listener, {MsgItemCreated, PointerArg(controller), 0});
}
