/*
 * Places, tracks and paints the host's buttons below a panel's drawing area. Layout must run for
 * each new size or set of flags, because hit tests and drawing use the boxes it stores. Press
 * records the button hit in held_, which Draw shows and Release clears.
 */
#include "host/panels/PanelButtonStrip.h"

#include "host/panels/PanelDrawing.h"
#include "host/panels/PanelFont.h"
#include "host/panels/PanelPalette.h"
#include "platform/PanelServices.h"

namespace {

constexpr int32_t kButtonWidth = 72;
constexpr int32_t kButtonHeight = 20;
constexpr int32_t kGap = 8;

}  // namespace

void PanelButtonStrip::Layout(uint32_t openFlags, int32_t areaWidth, int32_t areaHeight) {
    hasOk_ = (openFlags & kPanelOpenOkButton) != 0;
    hasCancel_ = (openFlags & kPanelOpenCancelButton) != 0;
    top_ = areaHeight;
    width_ = areaWidth;
    held_ = StripButton::Neither;
    // Right-aligned: Cancel last, OK to its left.
    int32_t right = areaWidth - kGap;
    // Centres the buttons in the strip: (32 - 20) / 2 puts them 6 rows below the area.
    int32_t y = areaHeight + (kHeight - kButtonHeight) / 2;
    // In a 400-wide area Cancel starts at 320 and OK at 240; OK alone takes 320.
    if (hasCancel_) {
        cancel_ = {right - kButtonWidth, y, kButtonWidth, kButtonHeight};
        right -= kButtonWidth + kGap;
    }
    if (hasOk_) ok_ = {right - kButtonWidth, y, kButtonWidth, kButtonHeight};
}

StripButton PanelButtonStrip::At(int32_t x, int32_t y) const {
    if (hasOk_ && ok_.Contains(x, y)) return StripButton::Ok;
    if (hasCancel_ && cancel_.Contains(x, y)) return StripButton::Cancel;
    return StripButton::Neither;
}

bool PanelButtonStrip::Press(int32_t x, int32_t y) {
    // A press that misses both buttons clears held_.
    held_ = At(x, y);
    return IsHeld();
}

StripButton PanelButtonStrip::Release(int32_t x, int32_t y) {
    StripButton held = held_;
    held_ = StripButton::Neither;
    // Letting go elsewhere, even over the other button, yields Neither.
    return At(x, y) == held ? held : StripButton::Neither;
}

void PanelButtonStrip::Draw(PanelImage& window, const PanelFont& font) const {
    if (Height() == 0) return;
    window.Fill(0, top_, width_, kHeight, PaletteColour(kPaletteBackground));
    window.Line(0, top_, width_ - 1, top_, PaletteColour(kPaletteDarkEdge));
    if (hasOk_) DrawButton(window, font, ok_, "OK", StripButton::Ok);
    if (hasCancel_) DrawButton(window, font, cancel_, "Cancel", StripButton::Cancel);
}

void PanelButtonStrip::DrawButton(PanelImage& window, const PanelFont& font, const PanelRect& box,
                                  const char* label, StripButton button) const {
    // The held button gets the other border style.
    DrawBorder(window, held_ == button ? 1 : 0, box);
    int32_t x = box.x + (box.width - font.TextWidth(label)) / 2;
    int32_t y = box.y + (box.height - font.Height()) / 2;
    font.Draw(window, label, x, y, PaletteColour(kPaletteText), box);
}
