/*
 * Sizes a button to its label, draws it and follows a press through to the event callback. An
 * accepted press shows the button held, captured moves switch that look as the pointer leaves and
 * re-enters the hot area, and a release clears it before the callback can run. These changes go
 * through ShowHeld, which redraws with DrawNative.
 */
#include "host/panels/ButtonPanelControl.h"

#include "host/panels/NativePanel.h"
#include "host/panels/PanelDrawing.h"
#include "host/panels/PanelFont.h"
#include "host/panels/PanelPalette.h"
#include "platform/PanelInput.h"

namespace {

constexpr ControlInsets kButtonInsets{6, 6, 6, 6};
constexpr int32_t kLabelMarginX = 8;  // each side of the label
constexpr int32_t kLabelMarginY = 4;

}  // namespace

ButtonPanelControl::ButtonPanelControl(NativePanel& panel, std::string label)
    : PanelControl(panel, std::move(label), kButtonInsets) {
    const PanelFont& font = panel.Font();
    // A label 40 wide in a font 12 high gives a hot area of 56 by 20.
    SetHotSize(font.TextWidth(Label().c_str()) + 2 * kLabelMarginX, font.Height() + 2 * kLabelMarginY);
}

bool ButtonPanelControl::TakesPress(const PanelEvent& press) {
    if (IsGhosted() || (press.buttons & kMousePrimary) == 0) return false;
    ShowHeld(true);
    return true;
}

void ButtonPanelControl::OnCapturedMove(const PanelEvent& move) { ShowHeld(Hot().Contains(move.x, move.y)); }

void ButtonPanelControl::OnCapturedRelease(const PanelEvent& release) {
    ShowHeld(false);
    if (Hot().Contains(release.x, release.y)) CallEventCallback();
}

void ButtonPanelControl::ShowHeld(bool held) {
    // Moves that stay inside, or stay outside, the hot area stop here without a redraw.
    if (held == held_) return;
    held_ = held;
    PanelImage* canvas = Panel().Canvas();
    // Without a canvas the new state is still recorded, so the next DrawNative shows it.
    if (canvas == nullptr) return;
    DrawNative(*canvas);
    Panel().MarkDrawn();
}

void ButtonPanelControl::DrawNative(PanelImage& canvas) {
    const PanelFont& font = Panel().Font();
    PanelRect hot = Hot();
    canvas.Fill(hot, PaletteColour(kPaletteBackground));
    DrawBorder(canvas, held_ ? 1 : 0, hot);
    // A held button's label sinks by a pixel with its face.
    int32_t shift = held_ ? 1 : 0;
    int32_t x = hot.x + (hot.width - font.TextWidth(Label().c_str())) / 2 + shift;
    int32_t y = hot.y + (hot.height - font.Height()) / 2 + shift;
    font.Draw(canvas, Label().c_str(), x, y, PaletteColour(kPaletteText), hot);
}
