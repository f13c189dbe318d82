/*
 * Wraps a unit field with a drag knob and routes its messages: a changed value runs the virtual
 * Apply, and Enter moves the focus on. The setters only pass units, range, steps and the read-only
 * state to those child controls.
 */
#include "document/NumberField.h"

#include "ui/UnitDragField.h"

NumberField::NumberField(Control* sheet) : ValueField(sheet), drag_(new UnitDragField(this, "")) {}

int32_t NumberField::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    if (FillOnResize(message, *drag_)) return count + 1;
    if (message.id != MsgNotify) return count;
    const MessageNode* sender = NotificationSender(message);
    // The message may name the drag field or the unit field inside it as its sender; both lead to
    // the same Apply.
    if (message.data == MsgUnitValueChanged && (sender == drag_ || sender == &Units())) {
        Apply();
        return count + 1;
    }
    if (message.data == MsgTextEnter && sender == &Units()) {
        FocusNext();
        return count + 1;
    }
    return count;
}

Control* NumberField::FocusControl() { return drag_; }

UnitField& NumberField::Units() const { return *drag_->GetUnitField(); }

void NumberField::SetUnits(const char* units) { Units().SetUnits(units ? units : ""); }

bool NumberField::SetDisplayUnit(const char* units) { return units && Units().ChangeDisplayUnits(units); }

void NumberField::SetRange(double a, double b, Clamp atMinimum, Clamp atMaximum) {
    UnitField& field = Units();
    field.SetRange(a, b);
    // Both clamp bits are cleared before the wanted ones are set, so a Clamp from an earlier call
    // does not outlast a later Refuse. The field's other flags are kept.
    uint32_t flags = field.Flags() & ~(UnitFieldFlags::ClampMinimum | UnitFieldFlags::ClampMaximum);
    if (atMinimum == Clamp::Clamp) flags |= UnitFieldFlags::ClampMinimum;
    if (atMaximum == Clamp::Clamp) flags |= UnitFieldFlags::ClampMaximum;
    field.SetFlags(flags);
}

void NumberField::SetDragSteps(double horizontal, double vertical) { drag_->SetDragSteps(horizontal, vertical); }

void NumberField::SetReadOnly(bool readOnly) { drag_->SetReadOnly(readOnly); }
