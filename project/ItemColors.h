#pragma once

#include <cstdint>

#include "project/SettingsGroups.h"

struct ViewContext;

// The colours that items draw their icons and shapes in, from the "3DView" settings:
// "ColorNormal", "ColorDynamic" (selected items), "ColorSpecial" (shapes), "AlternateAlpha"
// and "PointLineSize". Colours are packed red in the low byte, the fourth byte transparency.
struct ItemColors {
    // The settings' defaults.
    ItemColors() : ItemColors(ViewOptions{}) {}
    explicit ItemColors(const ViewOptions& options)
        : normal(options.ColorNormal),
          dynamic(options.ColorDynamic),
          special(options.ColorSpecial),
          alternateAlpha(options.AlternateAlpha),
          pointLineSize(static_cast<int32_t>(options.PointLineSize)) {}

    // ColorDynamic while selected, else ColorNormal.
    uint32_t Icon(bool selected) const { return selected ? dynamic : normal; }
    // ColorSpecial, with AlternateAlpha as its fourth byte while selected.
    uint32_t Shape(bool selected) const { return selected ? WithFourthByte(special, alternateAlpha) : special; }

    // The colour with its fourth byte replaced by the low byte of the value.
    static uint32_t WithFourthByte(uint32_t colour, uint32_t value) {
        return (colour & 0x00FFFFFFu) | ((value & 0xFFu) << 24);
    }

    uint32_t normal;
    uint32_t dynamic;
    uint32_t special;
    uint32_t alternateAlpha;
    int32_t pointLineSize;
};

// The colours of the context's view options; the defaults for a context without them.
ItemColors ItemColorsOf(const ViewContext& context);
