/*
 * Gives a plug-in its drawing calls as a table of plain functions. A drawing call fetches the
 * panel's framebuffer through CanvasOf, turns a palette code or RGB components into one packed
 * colour, and leaves the clipping to PanelImage. Without a framebuffer it returns and draws
 * nothing. DrawBorder works on an image directly, so it needs no panel.
 */
#include "host/panels/PanelDrawing.h"

#include <algorithm>

#include "host/panels/NativePanel.h"
#include "host/panels/PanelFont.h"
#include "host/panels/PanelPalette.h"
#include "host/panels/PanelService.h"

namespace {

// The framebuffer of an open panel, marked as drawn; null for a closed or missing panel.
PanelImage* CanvasOf(NativePanel* panel) {
    if (panel == nullptr) return nullptr;
    PanelImage* canvas = panel->Canvas();
    // The mark is set before the drawing, whether or not a pixel then lands inside the image.
    if (canvas) panel->MarkDrawn();
    return canvas;
}

}  // namespace

void DrawBorder(PanelImage& image, int32_t indent, const PanelRect& box) {
    if (box.Intersect(image.Area()).IsEmpty()) return;
    // Indent 0 gives light top and left edges with dark bottom and right ones; above 0 the two
    // shades swap.
    uint32_t topLeft = PaletteColour(indent > 0 ? kPaletteDarkEdge : kPaletteLightEdge);
    uint32_t bottomRight = PaletteColour(indent > 0 ? kPaletteLightEdge : kPaletteDarkEdge);
    if (indent < 0) topLeft = bottomRight = PaletteColour(kPaletteDarkEdge);
    // The box meets the image, so its left and top edges lie below the image's far edges;
    // the right and bottom edges are clamped just past the image where they lie beyond it.
    int32_t right = static_cast<int32_t>(std::min<int64_t>(int64_t{box.x} + box.width - 1, image.Width()));
    // A box at y 90 and 20 high in an image 100 high would end at row 109; it is clamped to 100,
    // which Fill clips away, so no false edge shows at row 99.
    int32_t bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{box.y} + box.height - 1, image.Height()));
    image.Fill(box.x, box.y, box.width, 1, topLeft);
    image.Fill(box.x, box.y, 1, box.height, topLeft);
    image.Fill(box.x + 1, bottom, box.width - 1, 1, bottomRight);
    image.Fill(right, box.y + 1, 1, box.height - 1, bottomRight);
}

// The order must match the members of PanelDrawFunctions. RgbPixel, Line, Box and Border share one
// signature, so the compiler would accept them swapped.
const PanelDrawFunctions PanelDrawing::kTable = {RgbPixel, Line, Box, RgbBox, Border, TextWidth, Text, Metrics};

void PanelDrawing::RgbPixel(NativePanel* panel, int32_t red, int32_t green, int32_t blue, int32_t x, int32_t y) {
    if (PanelImage* canvas = CanvasOf(panel)) canvas->Put(x, y, PackRgb(red, green, blue));
}

void PanelDrawing::Line(NativePanel* panel, int32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (PanelImage* canvas = CanvasOf(panel)) canvas->Line(x0, y0, x1, y1, PaletteColour(colour));
}

void PanelDrawing::Box(NativePanel* panel, int32_t colour, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (PanelImage* canvas = CanvasOf(panel)) canvas->Fill(x, y, width, height, PaletteColour(colour));
}

void PanelDrawing::RgbBox(NativePanel* panel, int32_t red, int32_t green, int32_t blue, int32_t x, int32_t y,
                          int32_t width, int32_t height) {
    if (PanelImage* canvas = CanvasOf(panel)) canvas->Fill(x, y, width, height, PackRgb(red, green, blue));
}

void PanelDrawing::Border(NativePanel* panel, int32_t indent, int32_t x, int32_t y, int32_t width,
                          int32_t height) {
    if (PanelImage* canvas = CanvasOf(panel)) DrawBorder(*canvas, indent, {x, y, width, height});
}

int32_t PanelDrawing::TextWidth(NativePanel* panel, const char* text) {
    // Measuring needs only the font, so it bypasses CanvasOf and leaves the panel unmarked.
    if (panel == nullptr) return 0;
    return panel->Font().TextWidth(text);
}

void PanelDrawing::Text(NativePanel* panel, const char* text, int32_t colour, int32_t x, int32_t y) {
    if (PanelImage* canvas = CanvasOf(panel)) panel->Font().Draw(*canvas, text, x, y, PaletteColour(colour));
}

const DisplayMetrics* PanelDrawing::Metrics() {
    const PanelService* service = PanelService::Active();
    // The caller gets a valid pointer even when no service is active.
    return service ? &service->Metrics() : &PanelService::kNoDisplay;
}
