#pragma once

#include <cstdint>

#include "ui/MenuEntry.h"
#include "ui/TreeField.h"

// The 16 x 16 RGB images of the property rows (black pixels are transparent).
inline constexpr int32_t kRowIconSize = 16;

// The icon of every row's context-menu entries: a blue circular arrow.
const MenuIcon& RowMenuIcon();
// A shaded triangle pointing right (collapsed) or down (expanded).
const uint8_t* ExpandIconPixels(TreeState state);
