/*
 * Holds a number in the field's own unit and shows it in a display unit, the two joined by one
 * scale. Keys are filtered one by one, but the text is read as a whole only by Commit, which
 * OnKillFocus calls after an edit. Commit settles the display unit, passes the number to SetValue
 * for the flag and range checks, then notifies the owner. Accepted values and unit changes end in
 * FormatText.
 */
#include "ui/UnitField.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "formats/CLocaleText.h"

namespace {

// Characters that have no place in a number with a unit ('%' and '*' among them, although
// unit names use them).
constexpr char kRefusedCharacters[] = "{}[]=|\\~`<>,?:;'\"!@#$%^&*()";

bool IsRefusedKey(int32_t key) {
    // Only the low byte counts, so 0x125 is refused like '%' (0x25).
    const int32_t low = key & 0xFF;
    return low == 0 || std::strchr(kRefusedCharacters, low) != nullptr;
}

}  // namespace

UnitField::UnitField(Control* parent, const char* units)
    : TextEdit(parent), minimum_(-DBL_MAX), maximum_(DBL_MAX) {
    SetUnits(units);
}

bool UnitField::OnKeyDown(int32_t key) {
    if (IsRefusedKey(key)) return true;
    if (key == '.' && (flags_ & UnitFieldFlags::Integer)) return true;
    if (key == '-' && (flags_ & UnitFieldFlags::NonNegative)) return true;
    return TextEdit::OnKeyDown(key);
}

void UnitField::SetUnits(const char* units) {
    units_ = units;
    displayUnits_ = units;
    displayScale_ = 1.0;
    factors_ = ParseUnits(units);
    FormatText();
}

bool UnitField::ChangeDisplayUnits(const char* units) {
    // The scale starts from the field's unit, not the one on show: metres to cm give 1 / 0.01 =
    // 100.
    const std::optional<double> scale = UnitScale(factors_, ParseUnits(units));
    if (!scale) return false;
    displayUnits_ = units;
    displayScale_ = *scale;
    FormatText();
    return true;
}

bool UnitField::IsCompatibleUnit(const char* units) const { return UnitScale(factors_, ParseUnits(units)).has_value(); }

void UnitField::SetRange(double a, double b) {
    // The held value is not tested against the new range until the next SetValue.
    minimum_ = std::fmin(a, b);
    maximum_ = std::fmax(a, b);
}

double UnitField::SetValue(double value) {
    if (!std::isfinite(value)) return value_;
    if ((flags_ & UnitFieldFlags::NonNegative) && !(value >= 0)) return value_;
    if ((flags_ & UnitFieldFlags::Integer) && value != std::trunc(value)) return value_;
    // With a minimum of 0, a clamping end turns -5 into 0, while a strict one refuses even 0
    // itself.
    if (flags_ & UnitFieldFlags::ClampMinimum) value = std::fmax(value, minimum_);
    else if (!(value > minimum_)) return value_;
    if (flags_ & UnitFieldFlags::ClampMaximum) value = std::fmin(value, maximum_);
    else if (!(value < maximum_)) return value_;
    value_ = value;
    FormatText();
    return value_;
}

void UnitField::FormatText() {
    if (flags_ & UnitFieldFlags::ValueHidden) {
        SetText(FormatInCLocale(" %s", displayUnits_.Text()));
        return;
    }
    const double shown = value_ * displayScale_;
    SetText(units_.IsEmpty() ? FormatInCLocale("%g", shown) : FormatInCLocale("%g %s", shown, displayUnits_.Text()));
}

// A text of blanks only reads as the number 0; a text without a number is a unit word alone
// and leaves the value as it is.
bool UnitField::Commit(const String& text) {
    if (text.IsEmpty()) return false;
    double number = 0;
    char word[20] = {};
    const int read = ScanInCLocale(text.Text(), "%lf%19s", &number, word);
    const bool hasNumber = read != 0;
    if (read == 0) ScanInCLocale(text.Text(), "%19s", word);
    if (hasNumber && !std::isfinite(number)) return false;
    // The unit must switch before the division: "50 cm" in a metre field sets the scale to 100,
    // and 50 / 100 stores 0.5.
    if (word[0] != '\0' && !displayUnits_.Equals(word) && !ChangeDisplayUnits(word)) return false;
    if (hasNumber) SetValue(number / displayScale_);
    NotifyOwner(MsgUnitValueChanged);
    return true;
}

void UnitField::OnKillFocus() {
    // The %g text has six significant digits, so committing an untouched 1234.57 would round a
    // held 1234.5678.
    if (Text() != FocusText()) {
        if (Commit(GetText())) FormatText();
        else SetText(FocusText().c_str());
    }
    TextEdit::OnKillFocus();
}
