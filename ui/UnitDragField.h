#pragma once

#include "ui/Control.h"
#include "ui/DragKnob.h"
#include "ui/UnitField.h"

// A unit field with a drag knob at its right: dragging the knob changes the value by the
// steps per pixel, holding it still steps the value once at the press and then at every
// repeat, up or down by the half of the knob that was pressed. Each change is reported to
// the owner as MsgUnitValueChanged from this control.
class UnitDragField : public Control {
public:
    // The field (focusable) and an up-and-down knob (not focusable) as its children.
    UnitDragField(Control* parent, const char* units);

    // Lays its parts out, follows the knob, and hands the focus to the field.
    int32_t Handle(const Message& message) override;
    virtual void OnFocus();

    UnitField* GetUnitField() const { return field_; }
    DragKnob* GetKnob() const { return knob_; }
    // A read-only field and a disabled knob.
    void SetReadOnly(bool readOnly);
    // The change of the value per pixel of knob motion: right and up add.
    void SetDragSteps(double horizontal, double vertical);

private:
    void OnResize(Size size);
    void OnKnobDrag(Point delta);
    // The one-step delta of a knob held still, by the half of it last under the mouse.
    Point StepOfHeldKnob() const;

    double verticalStep_ = 0;
    double horizontalStep_ = 0;
    UnitField* field_;
    DragKnob* knob_;
};
