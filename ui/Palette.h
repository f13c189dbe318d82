#pragma once

#include <cstdint>

// Host palette codes: the host decides the shades. The uses named are the toolkit's.
struct Palette {
    static constexpr int32_t Selection = 29;         // selected text, highlight boxes
    static constexpr int32_t Background = 4098;      // erasing controls; faces and label backgrounds
    static constexpr int32_t Text = 4099;            // normal text and lines
    static constexpr int32_t DimText = 4100;         // disabled label text; a focused button's frame
    static constexpr int32_t EditFace = 4103;        // text-edit face; text of a tab that cannot be chosen
    static constexpr int32_t TextShadow = 4104;      // shadow of such tab text
    static constexpr int32_t EditText = 4105;        // text-edit text; text of the selected tab
    static constexpr int32_t ReadOnlyText = 4106;    // read-only text-edit text; text cursor
    static constexpr int32_t FocusFrame = 4107;      // dotted focus frames; label of a disabled plain button
    static constexpr int32_t SliderTrack = 4108;
    static constexpr int32_t HighlightText = 4109;   // highlighted popup entry; disabled label shadow
    static constexpr int32_t LightLine = 4110;       // light tab-strip lines; second text of a plain button

    // The six shades of button style n >= 1: base + 0 dark edge, + 1 disabled label, + 2
    // face, + 3 disabled label shadow, + 4 light edge and second text, + 5 pressed face.
    static constexpr int32_t ButtonStyleBase(int32_t style) { return 4105 + 6 * style; }
};

// A packed RGB colour: 0x00BBGGRR, red in the low byte.
using PackedRGB = uint32_t;

constexpr PackedRGB PackRGB(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<PackedRGB>(red) | static_cast<PackedRGB>(green) << 8 | static_cast<PackedRGB>(blue) << 16;
}
constexpr uint8_t RedOf(PackedRGB colour) { return colour & 0xFF; }
constexpr uint8_t GreenOf(PackedRGB colour) { return (colour >> 8) & 0xFF; }
constexpr uint8_t BlueOf(PackedRGB colour) { return (colour >> 16) & 0xFF; }
