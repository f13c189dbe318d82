#pragma once

#include <cstdint>

inline constexpr int32_t kAboutPictureWidth = 450;
inline constexpr int32_t kAboutPictureHeight = 200;

// The about box's picture, a particle fountain at night: kAboutPictureWidth x
// kAboutPictureHeight pixels of 4 bytes alpha, red, green, blue, rows from the top, every
// pixel opaque. Drawn on first use; it lives as long as the module.
const uint8_t* AboutPicture();
