#pragma once

#include <cstdint>

#include "ui/ImageRecord.h"

// The toolkit's own images: black on transparent. They live as long as the module.

enum class Arrow : int32_t { Left, Right, Up, Down };

// Which ways a drag knob moves a value.
enum class KnobType : int32_t { UpDown = 0, LeftRight = 1, AllWays = 2 };

// 8 x 8 arrows: the scroll bar uses all four, the popup menus up and down, the choice
// button down.
const ImageRecord& ArrowImage(Arrow arrow);
// 7 x 10 (up and down), 10 x 7 (left and right) or 7 x 7 (all ways).
const ImageRecord& KnobImage(KnobType type);
