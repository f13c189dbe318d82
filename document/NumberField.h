#pragma once

#include <cstdint>

#include "document/ValueField.h"

class UnitDragField;
class UnitField;

// The base of the number editors: a unit field with a drag knob. A committed text or a knob
// drag runs Apply, Enter in the text moves to the next row. The base shows and writes
// nothing; the option rows' editors derive from it.
class NumberField : public ValueField {
public:
    explicit NumberField(Control* sheet);

    // The plain control handler: the unit field covers the whole field, so nothing of the
    // field itself is painted.
    int32_t Handle(const Message& message) override;
    Control* FocusControl() override;
    // Writes the unit field's value to the bound value; empty in the base.
    virtual void Apply() {}

    // A unit expression ("m/s", "%%").
    void SetUnits(const char* units);
    // False, nothing changed, when the unit cannot show the field's.
    bool SetDisplayUnit(const char* units);
    enum class Clamp { Refuse, Clamp };
    // The smaller number becomes the minimum; at each end a value past it is clamped or
    // refused.
    void SetRange(double a, double b, Clamp atMinimum, Clamp atMaximum);
    // Per pixel of knob drag: value += dx x horizontal - dy x vertical (upward drags add).
    void SetDragSteps(double horizontal, double vertical);
    // A read-only text and a disabled knob.
    void SetReadOnly(bool readOnly);

    UnitDragField& DragField() const { return *drag_; }
    UnitField& Units() const;

private:
    UnitDragField* drag_;  // a child: the control tree owns it
};
