#pragma once

#include <cstdint>

// The display lists of the ten digits with which the particle drawer numbers particles: the
// list of digit character c is the published base (DigitListBase) + c, so that a text of
// digits draws with one glCallLists. Each is an 8 x 7 bitmap with its origin at (-2, 3) that
// moves the raster position 6 pixels on. The lists are module-wide and belong to the OpenGL
// context current when they were built.

// Names reserved from the base: every digit's list (base + '0' to base + '9') lies inside.
inline constexpr int32_t kDigitListNames = 58;

// Builds the lists in the current context and publishes their base, unless they exist
// already. Without list names nothing is published and the drawer draws no numbers.
void BuildDigitGlyphs();
// Deletes the lists, if any, and publishes the base 0; their context must still be current.
void DeleteDigitGlyphs();
