/*
 * Paints one line of text on a paint message for which Control::Handle returned 0, and asks for a
 * repaint when SetText brings a different string; a null text is stored as an empty one.
 */
#include "ui/TextLabel.h"

#include "ui/Palette.h"

TextLabel::TextLabel(Control* parent, const char* text, int32_t paletteColour)
    : Control(parent), text_(text ? text : ""), colour_(paletteColour) {}

int32_t TextLabel::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    if (count != 0 || message.id != MsgPaint) return count;
    Draw();
    return 1;
}

void TextLabel::SetText(const char* text) {
    const std::string next = text ? text : "";
    if (next == text_) return;
    text_ = next;
    Invalidate();
    RequestRedraw();
}

void TextLabel::Draw() {
    FillRect({0, TextWidth(text_.c_str()), 0, Height()}, Palette::Background);
    DrawText(0, 0, colour_, text_.c_str());
}
