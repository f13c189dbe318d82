/*
 * Draws one line of text from the box's top left corner; both setters turn a null text into an
 * empty one, but only SetText refits the box.
 */
#include "ui/StatusText.h"

namespace {

constexpr int32_t kHeight = 10;

}  // namespace

StatusText::StatusText(Control* parent, const char* text) : FrameBox(parent) {
    SetText(text);
}

void StatusText::SetText(const char* text) {
    text_ = text ? text : "";
    Resize(TextWidth(text_.c_str()), kHeight);
    Invalidate();
    RequestRedraw();
}

void StatusText::AssignText(const char* text) {
    text_ = text ? text : "";
    Invalidate();
    RequestRedraw();
}

void StatusText::Draw() { DrawText(0, 0, IsEnabled() ? TextColour() : Palette::DimText, text_.c_str()); }
