#pragma once

#include <cstdint>

#include "foundation/PointerList.h"
#include "foundation/String.h"

// The icon of a menu entry: width x height pixels of 3 bytes red, green, blue, rows from the
// top; black pixels are transparent. The record does not own its pixels.
struct MenuIcon {
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* pixels = nullptr;
};

// One entry that a popup menu shows: a text, an optional icon (not owned; it must outlive the
// entry) and a number for the menu's user.
struct MenuEntry {
    String name;
    const MenuIcon* icon = nullptr;
    int32_t datum = 0;
};

using MenuEntryList = NamedList<MenuEntry>;
