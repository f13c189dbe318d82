#pragma once

#include <cstdint>
#include <memory>

#include "document/ZDPropertyGroup.h"

class Simulation;

// The base of the items the animator clones, deletes and switches on and off: the cameras,
// the recycler and every controller. Its command menu starts with "Clone" and "Delete";
// controllers add "Activate/Deactivate" as the third entry. What the commands do reaches the
// document as posted item messages, so an item never deletes itself.
class ProjectItem : public ZDPropertyGroup {
public:
    // Active, with the "Clone" and "Delete" commands.
    ProjectItem();
    // The same, named "<original's name> (copy)"; unlinked.
    ProjectItem(const ProjectItem& other);

    // 'C' or 'c' clones, the Delete key deletes; false for any other key.
    bool HandleKey(int32_t key, TreeDocument& listener) override;
    // 0 clones and posts MsgItemCreated with the copy; 1 posts MsgItemDelete; 2 toggles the
    // active state with the current Simulation and posts MsgItemChanged. False for any other
    // index.
    bool HandleMenu(int32_t index, TreeDocument& listener) override;

    // A new, unlinked copy of the concrete item.
    virtual std::unique_ptr<ProjectItem> Clone() const = 0;
    // Nothing here; a controller flips its active state and its action's with it.
    virtual void ToggleActive(Simulation* simulation);
    // Clone appended as the parent's last child; null (and nothing made) without a parent.
    virtual ProjectItem* Duplicate();

    // Menu indexes of the shared commands.
    static constexpr int32_t kCloneCommand = 0;
    static constexpr int32_t kDeleteCommand = 1;
    static constexpr int32_t kActivateCommand = 2;

private:
    void AddItemMenu();
};
