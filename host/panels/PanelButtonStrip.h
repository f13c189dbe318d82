#pragma once

#include <cstdint>

#include "host/panels/PanelImage.h"

class PanelFont;

enum class StripButton { Neither, Ok, Cancel };

// The host's own OK and Cancel buttons, in a strip below a panel's drawing area when the
// open flags ask for them. A button acts when the mouse is released over the button it was
// pressed on.
class PanelButtonStrip {
public:
    static constexpr int32_t kHeight = 32;

    // Places the buttons the flags ask for below a drawing area of that size.
    void Layout(uint32_t openFlags, int32_t areaWidth, int32_t areaHeight);
    // 0 when the panel has neither button.
    int32_t Height() const { return hasOk_ || hasCancel_ ? kHeight : 0; }

    // True when (x, y) lies on a button, which is then held.
    bool Press(int32_t x, int32_t y);
    bool IsHeld() const { return held_ != StripButton::Neither; }
    // The held button, when the mouse is released over it; the button is let go either way.
    StripButton Release(int32_t x, int32_t y);

    // Draws the strip into the window image, whose top rows are the drawing area.
    void Draw(PanelImage& window, const PanelFont& font) const;

private:
    StripButton At(int32_t x, int32_t y) const;
    void DrawButton(PanelImage& window, const PanelFont& font, const PanelRect& box, const char* label,
                    StripButton button) const;

    bool hasOk_ = false;
    bool hasCancel_ = false;
    int32_t top_ = 0;
    int32_t width_ = 0;
    PanelRect ok_;
    PanelRect cancel_;
    StripButton held_ = StripButton::Neither;
};
