/*
 * Shows a value as a filled share of a bordered box. Both setters end in SetValue, which keeps the
 * value inside the range and asks for a repaint only when it changed.
 */
#include "ui/ProgressBar.h"

#include <algorithm>

ProgressBar::ProgressBar(Control* parent) : Control(parent) {}

int32_t ProgressBar::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    if (count != 0 || message.id != MsgPaint) return count;
    Draw();
    return 1;
}

void ProgressBar::SetValue(uint32_t value) {
    const uint32_t limited = std::clamp(value, minimum_, maximum_);
    if (limited == value_) return;
    value_ = limited;
    Invalidate();
    RequestRedraw();
}

void ProgressBar::SetRange(uint32_t a, uint32_t b) {
    minimum_ = std::min(a, b);
    maximum_ = std::max(a, b);
    SetValue(value_);
}

// The fill covers one column at the minimum and reaches the inside of the right border at
// the maximum.
void ProgressBar::Draw() {
    const Rect bounds = LocalBounds();
    DrawBorder(bounds, 1);
    double fraction = 0.0;
    if (value_ > minimum_) fraction = static_cast<double>(value_ - minimum_) / (maximum_ - minimum_);
    // For a width of 103 and value 50 in 0..100, the fill spans columns 1 to 51; at 100 it ends at
    // 101.
    const auto right = static_cast<int32_t>(fraction * (bounds.Width() - 3)) + 1;
    FillRectRGB({1, right, 1, bounds.bottom - 1}, fill_);
    DrawPixel(1, 1, fill_);
}
