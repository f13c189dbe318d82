#pragma once

#include <cstdint>

#include "document/ZDPropertyGroup.h"

// The "Controllers" folder of the project tree. Its command menu lists the fourteen kinds of
// controller, and choosing one creates that controller as the folder's last child.
class ControllerGroup : public ZDPropertyGroup {
public:
    // Named "Controllers", with the menu of controller kinds.
    ControllerGroup();

    const char* TypeName() const override { return "ControllerGroup"; }
    // Every index runs CreateController; always handled.
    bool HandleMenu(int32_t index, TreeDocument& listener) override;

    // Creates the controller of the menu index, appends it and posts MsgItemCreated with it.
    // Nothing for an index outside the menu.
    void CreateController(int32_t index, TreeDocument& listener);

    static constexpr int32_t kControllerKinds = 14;

private:
    void BuildMenu();
};
