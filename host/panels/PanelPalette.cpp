#include "host/panels/PanelPalette.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kFirstShade = 4096;

// Codes 4096 to 4134: the face, text and edge shades, then button styles 1 to 4 from 4111.
// Every text shade reads at 4.5:1 or more against the shade it is drawn on: the disabled
// text (4100) on the face (4098) and on the light grid-header background (4107), and each
// style's disabled label on its face. Disabled labels still look disabled by their light
// shadow one pixel right and down.
constexpr std::array<uint32_t, 39> kShades = {
    0x000000, 0xFFFFFF, 0xA8A8A8, 0x000000, 0x383838, 0xD8D8D8, 0x606060,  // 4096 - 4102
    0xE8E8E8, 0xC8C8C8, 0x000000, 0x404040, 0xD0D0D0, 0x888888, 0xFFFFFF,  // 4103 - 4109
    0xE0E0E0,                                                              // 4110
    0x384060, 0x282C34, 0x8894B8, 0xB0B8D0, 0xC8D0E8, 0x6874A0,            // style 1
    0x385838, 0x303C30, 0x88B088, 0xB0C8B0, 0xC8E4C8, 0x689468,            // style 2
    0x684828, 0x403828, 0xC4A078, 0xD8C0A8, 0xECD8C0, 0xA88058,            // style 3
    0x484848, 0x444444, 0xB8B8B8, 0xD0D0D0, 0xE8E8E8, 0x989898,            // style 4
};

constexpr uint32_t kSelectionShade = 0x6080C8;

}  // namespace

uint32_t PaletteColour(int32_t code) {
    if (code == kPaletteSelection) return kSelectionShade;
    int64_t index = int64_t{code} - kFirstShade;
    if (index < 0 || index >= static_cast<int64_t>(kShades.size())) return 0;
    return kShades[static_cast<size_t>(index)];
}

uint32_t PackRgb(int32_t red, int32_t green, int32_t blue) {
    auto byte = [](int32_t value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); };
    return byte(red) << 16 | byte(green) << 8 | byte(blue);
}
