/*
 * Joins a unit field to a knob on its right and turns knob drags into changes of the field's
 * value. Handle lets Control see a message first, then lays out the two children on a resize,
 * passes focus to the field and applies drags.
 */
#include "ui/UnitDragField.h"

namespace {

// The knob takes its image's width and this margin; narrower fields have no knob.
constexpr int32_t kKnobMargin = 6;
// For example, a preferred knob width of 14 needs a total width of 30: 30 - 14 - 6 = 10.
constexpr int32_t kNarrowestKnobLeft = 10;

}  // namespace

UnitDragField::UnitDragField(Control* parent, const char* units)
    : Control(parent), field_(new UnitField(this, units)), knob_(new DragKnob(this)) {
    field_->SetFocusable(true);
    knob_->SetType(KnobType::UpDown);
}

int32_t UnitDragField::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    switch (message.id) {
    case MsgResized: OnResize(*message.ParamAs<const Size>()); break;
    case MsgKnobDrag: OnKnobDrag(*message.ParamAs<const Point>()); break;
    case MsgFocusGained: OnFocus(); break;
    default: return count;
    }
    return count + 1;
}

void UnitDragField::OnFocus() { field_->SetFocus(); }

void UnitDragField::SetReadOnly(bool readOnly) {
    field_->SetReadOnly(readOnly);
    knob_->SetEnabled(readOnly ? 0 : 1);
}

void UnitDragField::SetDragSteps(double horizontal, double vertical) {
    horizontalStep_ = horizontal;
    verticalStep_ = vertical;
}

void UnitDragField::OnResize(Size size) {
    int32_t knobLeft = size.width - knob_->PreferredWidth() - kKnobMargin;
    const bool knobShown = knobLeft >= kNarrowestKnobLeft;
    // The hidden knob keeps the last pixel column, and the field takes the columns before it.
    if (!knobShown) knobLeft = size.width - 1;
    knob_->SetRect({knobLeft, size.width - 1, 0, size.height - 1});
    knob_->SetHidden(!knobShown);
    field_->SetRect({0, knobLeft - 1, 0, size.height - 1});
}

void UnitDragField::OnKnobDrag(Point delta) {
    // A drag message without movement counts as one step, its direction taken from the half of the
    // knob last pointed at.
    if (delta == Point{0, 0}) delta = StepOfHeldKnob();
    // y grows downwards, so it is subtracted: a delta of {0, -1} with a vertical step of 0.5 adds
    // 0.5.
    const double change = delta.x * horizontalStep_ - delta.y * verticalStep_;
    if (change == 0) return;
    const double before = field_->Value();
    // If SetValue returns the old value, no notification is posted.
    if (field_->SetValue(before + change) == before) return;
    Post(this, Notification(this, MsgUnitValueChanged));
    field_->Invalidate();
    field_->RequestRedraw();
}

Point UnitDragField::StepOfHeldKnob() const {
    const Point at = knob_->LastPoint();
    const Rect bounds = knob_->LocalBounds();
    const int32_t dx = 2 * at.x >= bounds.Width() ? 1 : -1;
    const int32_t dy = 2 * at.y < bounds.Height() ? -1 : 1;
    switch (knob_->Type()) {
    case KnobType::UpDown: return {0, dy};
    case KnobType::LeftRight: return {dx, 0};
    case KnobType::AllWays: return {dx, dy};
    }
    return {0, 0};
}
