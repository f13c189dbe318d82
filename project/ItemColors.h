#pragma once

#include <cstdint>

struct ViewContext;

// The colours that items draw their icons and shapes in: the "3DView" settings' "ColorNormal",
// "ColorDynamic" (selected items), "ColorSpecial" (shapes), "AlternateAlpha" and
// "PointLineSize". Colours are packed red in the low byte, the fourth byte transparency.
struct ItemColors {
    uint32_t normal = 0x00DCDCDCu;   // (220, 220, 220, 0)
    uint32_t dynamic = 0x0000FFFFu;  // (255, 255, 0, 0)
    uint32_t special = 0xBEFF0000u;  // (0, 0, 255, 190)
    uint32_t alternateAlpha = 190;
    int32_t pointLineSize = 2;

    // ColorDynamic while selected, else ColorNormal.
    uint32_t Icon(bool selected) const { return selected ? dynamic : normal; }
    // ColorSpecial, with AlternateAlpha as its fourth byte while selected.
    uint32_t Shape(bool selected) const { return selected ? WithFourthByte(special, alternateAlpha) : special; }

    // The colour with its fourth byte replaced by the low byte of the value.
    static uint32_t WithFourthByte(uint32_t colour, uint32_t value) {
        return (colour & 0x00FFFFFFu) | ((value & 0xFFu) << 24);
    }
};

// The colours of the context's view. Until the view settings hand their record to the views
// every context draws with the settings' defaults.
ItemColors ItemColorsOf(const ViewContext& context);
