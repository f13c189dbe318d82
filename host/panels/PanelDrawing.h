#pragma once

#include <cstdint>

#include "host/panels/PanelImage.h"
#include "platform/PanelServices.h"

// A bevelled border one pixel wide around the box: indent 0 raised, above 0 pressed, below
// 0 a flat frame.
void DrawBorder(PanelImage& image, int32_t indent, const PanelRect& box);

// The drawing functions of the panel service. Every one draws into the panel's framebuffer
// clipped to it, and does nothing on a closed panel. rgbPixel is the plug-in's per-pixel
// path, so it is a bounds check and a store.
class PanelDrawing {
public:
    static const PanelDrawFunctions kTable;

private:
    static void RgbPixel(NativePanel* panel, int32_t red, int32_t green, int32_t blue, int32_t x, int32_t y);
    static void Line(NativePanel* panel, int32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    static void Box(NativePanel* panel, int32_t colour, int32_t x, int32_t y, int32_t width, int32_t height);
    static void RgbBox(NativePanel* panel, int32_t red, int32_t green, int32_t blue, int32_t x, int32_t y,
                       int32_t width, int32_t height);
    static void Border(NativePanel* panel, int32_t indent, int32_t x, int32_t y, int32_t width, int32_t height);
    static int32_t TextWidth(NativePanel* panel, const char* text);
    static void Text(NativePanel* panel, const char* text, int32_t colour, int32_t x, int32_t y);
    static const DisplayMetrics* Metrics();
};
