#pragma once

#include <cstdint>
#include <vector>

#include "foundation/String.h"
#include "ui/TextEdit.h"
#include "ui/UnitTable.h"

// Bits of UnitField::Flags.
struct UnitFieldFlags {
    static constexpr uint32_t Integer = 1;        // whole numbers only
    static constexpr uint32_t NonNegative = 2;
    static constexpr uint32_t ClampMinimum = 4;   // clear: values must lie strictly above it
    static constexpr uint32_t ClampMaximum = 8;   // clear: values must lie strictly below it
    static constexpr uint32_t ValueHidden = 16;   // only the unit shows
};

// A text edit that holds a number in its unit (a base unit such as metres or radians) and
// shows it in a display unit. Typing a number with a different but compatible unit ("50 cm"
// into a metre field) switches the display unit; the owner hears MsgUnitValueChanged when a
// text is committed. Numbers are read and written in the C locale.
class UnitField : public TextEdit {
public:
    // Clamping at both ends of the range -DBL_MAX .. +DBL_MAX; the value 0.
    UnitField(Control* parent, const char* units);

    // Characters that cannot be part of a number with a unit are swallowed.
    bool OnKeyDown(int32_t key) override;

    // The field's unit expression, also shown; the display scale becomes 1.
    void SetUnits(const char* units);
    // Shows the value in another unit when it is compatible with the field's; false (nothing
    // changed) when it is not.
    bool ChangeDisplayUnits(const char* units);
    bool IsCompatibleUnit(const char* units) const;
    // The smaller number becomes the minimum.
    void SetRange(double a, double b);
    // Takes the value in the field's unit when the flags and the range allow it (clamping at
    // an end that clamps) and shows it; returns the value held afterwards. Non-finite values
    // are refused.
    double SetValue(double value);
    double Value() const { return value_; }
    uint32_t Flags() const { return flags_; }
    void SetFlags(uint32_t flags) { flags_ = flags; }
    const String& Units() const { return units_; }
    const String& DisplayUnits() const { return displayUnits_; }
    // Shown value = value x display scale.
    double DisplayScale() const { return displayScale_; }

    // Reads a text such as "50 cm", "2.5" or "cm": a number, a unit word, or both. A unit
    // word must be compatible; the number is taken in it. False (nothing taken) for an
    // empty text, an incompatible unit or a number that is not finite.
    bool Commit(const String& text);
    // Puts the value, in the display unit, into the text.
    void FormatText();

protected:
    // An edited text is committed, or the text from before the edit comes back.
    void OnKillFocus() override;

private:
    uint32_t flags_ = UnitFieldFlags::ClampMinimum | UnitFieldFlags::ClampMaximum;
    double value_ = 0;
    String units_;
    String displayUnits_;
    double displayScale_ = 1.0;
    double minimum_;
    double maximum_;
    std::vector<UnitFactor> factors_;
};
