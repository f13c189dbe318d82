#pragma once

#include <cstdint>

// The host's palette: the colour codes the plug-in draws with, as packed 0x00RRGGBB. The
// shades are the host's own: a grey face with dark text, and four tinted button styles of
// six shades each (dark edge, disabled label, face, label shadow, light edge, pressed face).
inline constexpr int32_t kPaletteBackground = 4098;
inline constexpr int32_t kPaletteText = 4099;
inline constexpr int32_t kPaletteDisabledText = 4100;
inline constexpr int32_t kPaletteLightEdge = 4101;
inline constexpr int32_t kPaletteDarkEdge = 4102;
inline constexpr int32_t kPaletteSelection = 29;

// The shade of a code; a code the host does not know draws black.
uint32_t PaletteColour(int32_t code);

// 0x00RRGGBB from components, each clamped to 0..255.
uint32_t PackRgb(int32_t red, int32_t green, int32_t blue);
