#pragma once

#include <cstdint>

#include "document/ZDPropertyGroup.h"

class ParticleGroupInstance;

// The "Particle Groups" folder of the project tree, whose children are the particle groups.
// Its one command, "Create", adds a group.
class ParticleGroup : public ZDPropertyGroup {
public:
    ParticleGroup();

    const char* TypeName() const override { return "ParticleGroup"; }
    // ChangeFlag::View3D | ChangeFlag::Tree.
    uint32_t Update(double time, int32_t rowId) override;
    // The host key kCreateKey creates a group.
    bool HandleKey(int32_t key, TreeDocument& listener) override;
    // Entry 0 ("Create") creates a group.
    bool HandleMenu(int32_t index, TreeDocument& listener) override;

    // A new group as the last child, with a base name of its own and its file attached;
    // posts MsgItemCreated with it.
    ParticleGroupInstance* CreateGroup(TreeDocument& listener);

    static constexpr int32_t kCreateKey = 4181;
};
