#include "ui/LabelButton.h"

#include "ui/Palette.h"

namespace {

constexpr int32_t kLabelInset = 6;

// The shades of a style n >= 1, from its base code.
constexpr int32_t kDarkEdge = 0;
constexpr int32_t kDisabledLabel = 1;
constexpr int32_t kFace = 2;
constexpr int32_t kDisabledShadow = 3;
constexpr int32_t kLightEdge = 4;
constexpr int32_t kPressedFace = 5;

}  // namespace

LabelButton::LabelButton(Control* parent) : PushButton(parent) {}

int32_t LabelButton::Handle(const Message& message) {
    const int32_t count = PushButton::Handle(message);
    if (count != 0 || message.id != MsgResized) return count;
    LayoutLabel(*message.ParamAs<const Size>());
    return 1;
}

void LabelButton::LayoutLabel(Size size) {
    labelBox_ = {kLabelInset, size.width - 1 - kLabelInset, 0, size.height - 1};
}

void LabelButton::Draw() {
    if (style_ == 0) PushButton::Draw();
    else DrawStyledFace();
    DrawTexts();
}

// A one-pixel frame, the face inside it, and either the pressed face one pixel further in
// or a light edge at the top and left and a dark one at the bottom and right.
void LabelButton::DrawStyledFace() {
    const int32_t base = Palette::ButtonStyleBase(style_);
    const int32_t right = Width() - 1;
    const int32_t bottom = Height() - 1;
    const int32_t frame = HasFocus() ? Palette::DimText : Palette::Text;
    DrawLine(0, 0, right, 0, frame);
    DrawLine(0, bottom, right, bottom, frame);
    DrawLine(0, 0, 0, bottom, frame);
    DrawLine(right, 0, right, bottom, frame);
    FillRect({1, right - 1, 1, bottom - 1}, base + kFace);
    if (IsPressed()) {
        FillRect({2, right - 2, 2, bottom - 2}, base + kPressedFace);
        return;
    }
    DrawLine(1, 1, 1, bottom - 1, base + kLightEdge);
    DrawLine(1, 1, right - 1, 1, base + kLightEdge);
    DrawLine(2, bottom - 1, right - 1, bottom - 1, base + kDarkEdge);
    DrawLine(right - 1, 2, right - 1, bottom - 1, base + kDarkEdge);
}

// A disabled label is drawn embossed: its shadow one pixel right and down, then the label.
void LabelButton::DrawTexts() {
    const int32_t base = Palette::ButtonStyleBase(style_);
    const bool plain = style_ == 0;
    SetClipBox(labelBox_);
    const int32_t y = (labelBox_.Height() - DisplayMetrics().textHeight) / 2;
    const int32_t x = AlignedX(label_, labelAlign_);
    if (IsEnabled()) {
        DrawText(x, y, Palette::Text, label_.c_str());
    } else {
        DrawText(x + 1, y + 1, plain ? Palette::HighlightText : base + kDisabledShadow, label_.c_str());
        DrawText(x, y, plain ? Palette::FocusFrame : base + kDisabledLabel, label_.c_str());
    }
    DrawText(AlignedX(secondText_, secondAlign_), y, plain ? Palette::LightLine : base + kLightEdge,
             secondText_.c_str());
    ResetClipBox();
}

int32_t LabelButton::AlignedX(const std::string& text, TextAlign align) const {
    switch (align) {
    case TextAlign::Left: return labelBox_.left;
    case TextAlign::Centre: return labelBox_.left + (labelBox_.Width() - TextWidth(text.c_str())) / 2;
    case TextAlign::Right: return labelBox_.right - TextWidth(text.c_str()) + 1;
    }
    return labelBox_.left;
}
