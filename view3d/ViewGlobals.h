#pragma once

#include <cstdint>

// Module-wide values that the 3D views read while they draw.

// The grid spacing in metres: 1.0 until the view settings publish theirs. It scales item
// icons, markers and particle shapes, the items' drag steps and pick radius, and the
// views' near and far planes.
double GridSpacing();
void SetGridSpacing(double spacing);

// The first name of the digit display lists: the list of a digit character c is
// base + c, so a text of digits draws with one glCallLists. 0 while no lists exist; the
// main window builds them when its panel opens and sets 0 again when it deletes them.
uint32_t DigitListBase();
void SetDigitListBase(uint32_t base);
