#pragma once

#include <cstdint>

// Host palette codes: the host decides the shades. The uses named are the toolkit's.
inline constexpr int32_t kPaletteSelection = 29;     // selected text, highlight boxes
inline constexpr int32_t kPaletteBackground = 4098;  // erasing controls; faces and label backgrounds
inline constexpr int32_t kPaletteText = 4099;        // normal text and lines
inline constexpr int32_t kPaletteDimText = 4100;     // disabled label text; a focused button's frame
inline constexpr int32_t kPaletteEditFace = 4103;    // text-edit face; text of a tab that cannot be chosen
inline constexpr int32_t kPaletteTextShadow = 4104;  // shadow of such tab text
inline constexpr int32_t kPaletteEditText = 4105;    // text-edit text; text of the selected tab
inline constexpr int32_t kPaletteReadOnlyText = 4106;  // read-only text-edit text; text cursor
inline constexpr int32_t kPaletteFocusFrame = 4107;  // dotted focus frames; label of a disabled plain button
inline constexpr int32_t kPaletteSliderTrack = 4108;
inline constexpr int32_t kPaletteHighlightText = 4109;  // highlighted popup entry; disabled label shadow
inline constexpr int32_t kPaletteLightLine = 4110;      // light tab-strip lines; second text of a plain button

// The six shades of button style n >= 1: base + 0 dark edge, + 1 disabled label, + 2 face,
// + 3 disabled label shadow, + 4 light edge and second text, + 5 pressed face.
constexpr int32_t ButtonStyleBase(int32_t style) { return 4105 + 6 * style; }

// A packed RGB colour: 0x00BBGGRR, red in the low byte.
using PackedRGB = uint32_t;

constexpr PackedRGB PackRGB(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<PackedRGB>(red) | static_cast<PackedRGB>(green) << 8 | static_cast<PackedRGB>(blue) << 16;
}
constexpr uint8_t RedOf(PackedRGB colour) { return colour & 0xFF; }
constexpr uint8_t GreenOf(PackedRGB colour) { return (colour >> 8) & 0xFF; }
constexpr uint8_t BlueOf(PackedRGB colour) { return (colour >> 16) & 0xFF; }
