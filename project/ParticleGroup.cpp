/*
 * Adds particle groups to the project tree. The host key and the menu entry both lead to
 * CreateGroup, which builds the group, hangs it under this folder, settles its name and file and
 * then tells the listener.
 */
#include "project/ParticleGroup.h"

#include "document/ChangeFlags.h"
#include "document/TreeDocument.h"
#include "project/MenuIcons.h"
#include "project/ParticleGroupInstance.h"
#include "ui/Message.h"
#include "ui/MessageNode.h"

ParticleGroup::ParticleGroup() {
    SetName("Particle Groups");
    AddCommand("Create", PlusMenuIcon(), kMenuIconSize);
}

uint32_t ParticleGroup::Update(double /*time*/, int32_t /*rowId*/) { return ChangeFlag::View3D | ChangeFlag::Tree; }

bool ParticleGroup::HandleKey(int32_t key, TreeDocument& listener) {
    if (key != kCreateKey) return false;
    CreateGroup(listener);
    return true;
}

bool ParticleGroup::HandleMenu(int32_t index, TreeDocument& listener) {
    if (index != 0) return false;
    CreateGroup(listener);
    return true;
}

ParticleGroupInstance* ParticleGroup::CreateGroup(TreeDocument& listener) {
    auto* group = new ParticleGroupInstance;
    AppendChild(group);
    // Siblings are found through the parent, so this has to follow AppendChild; ApplySettings
    // opens the file the name leads to, so it has to come after.
    group->MakeUniqueName();
    group->ApplySettings();
    MessageNode::Post(&listener, {MsgItemCreated, PointerArg(group), 0});
    return group;
}
