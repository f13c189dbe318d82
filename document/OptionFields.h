#pragma once

#include <cstdint>

#include "document/NumberField.h"

// The editor of a plain number of the edited item: an unsigned or signed 32-bit count or a
// double, shown in the unit field. A committed number is written to the bound value,
// truncated toward zero and kept to the type's range for the integer kinds.
template <class T>
class OptionField : public NumberField {
public:
    explicit OptionField(Control* sheet);

    // Enabled exactly when bound; mixed or unbound, the number is hidden and held as 0.
    void Refresh() override;
    // Writes the unit field's value to the bound value and tells the sheet.
    void Apply() override;

    // Null unbinds.
    void Bind(T* value);
    T* Bound() const { return bound_; }
    // Shows the value and stores it in the bound one, as "Reset" does.
    void Store(T value);

private:
    T* bound_ = nullptr;
};

using UnsignedField = OptionField<uint32_t>;
using IntegerField = OptionField<int32_t>;
using RealField = OptionField<double>;

extern template class OptionField<uint32_t>;
extern template class OptionField<int32_t>;
extern template class OptionField<double>;

// The number as a value of the type: unchanged for a double; for the integer kinds clamped to
// the type's range and truncated toward zero (NaN gives 0).
template <class T>
[[nodiscard]] T ToOptionValue(double number);
