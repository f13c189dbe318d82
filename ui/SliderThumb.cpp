/*
 * Notes the grab point in the slider's coordinates before the button's own press handling runs,
 * and clears it before the release handling.
 */
#include "ui/SliderThumb.h"

SliderThumb::SliderThumb(Control* parent) : LabelButton(parent) {}

void SliderThumb::OnPress(int32_t flags, Point point) {
    const Rect rect = GetRect();
    grab_ = {point.x + rect.left, point.y + rect.top};
    PushButton::OnPress(flags, point);
}

void SliderThumb::OnRelease(int32_t flags, Point point) {
    grab_ = {-1, -1};
    PushButton::OnRelease(flags, point);
}
