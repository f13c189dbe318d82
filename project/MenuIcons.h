#pragma once

#include <cstdint>

// The two 16 by 16 icons of the items' command menus, three bytes (red, green, blue) a pixel,
// black being the background: a blue plus for commands that add, a brown cross for commands
// that remove.
inline constexpr int32_t kMenuIconSize = 16;
const uint8_t* PlusMenuIcon();
const uint8_t* CrossMenuIcon();
