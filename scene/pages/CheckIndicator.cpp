#include "scene/pages/CheckIndicator.h"

namespace {

constexpr int32_t kBoxSize = 11;

}  // namespace

CheckIndicator::CheckIndicator(Control* parent) : Field(parent) {
    SetSelectable(false);
    SetFocusable(false);
    SetMinWidth(kBoxSize);
    SetMinHeight(kBoxSize);
}

void CheckIndicator::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    InvalidateAndRedraw();
}

void CheckIndicator::SetMarkHidden(bool hidden) {
    if (hidden == markHidden_) return;
    markHidden_ = hidden;
    InvalidateAndRedraw();
}

// The box is centred in the cell, sunken, with the face of an edit field.
void CheckIndicator::Draw() {
    if (ParentGrid() == nullptr || GetRect().IsEmpty()) return;
    DrawParts();
    if (markHidden_) return;
    const int32_t left = (Width() - kBoxSize) / 2;
    const int32_t top = (Height() - kBoxSize) / 2;
    const Rect box{left, left + kBoxSize - 1, top, top + kBoxSize - 1};
    FillRect({box.left + 1, box.right - 1, box.top + 1, box.bottom - 1}, Palette::EditFace);
    DrawBorder(box, 1);
    if (checked_) DrawCheck(left, top);
}

// Two pixels thick: down from the left to the bottom of the tick, then up to the right.
void CheckIndicator::DrawCheck(int32_t left, int32_t top) {
    for (int32_t thickness = 0; thickness < 2; ++thickness) {
        const int32_t y = top + thickness;
        DrawLine(left + 2, y + 4, left + 4, y + 6, Palette::Text);
        DrawLine(left + 4, y + 6, left + 8, y + 2, Palette::Text);
    }
}
