/*
 * Edits one bound number through the inherited unit field. Refresh carries the bound value to the
 * field, Apply carries a committed field value back, and Store sets both; the two writers then
 * tell the sheet through SendValueChanged. A null bound_ means unbound: the writers do nothing and
 * Refresh disables the editor.
 */
#include "document/OptionFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "ui/UnitDragField.h"
#include "ui/UnitField.h"

// Clamped before the conversion: a double outside the type's range (1e12, or a negative
// number into an unsigned) has no defined integer value.
template <class T>
T ToOptionValue(double number) {
    if constexpr (std::is_floating_point_v<T>) {
        return number;
    } else {
        if (std::isnan(number)) return 0;
        constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double highest = static_cast<double>(std::numeric_limits<T>::max());
        // Into uint32_t, -3.7 gives 0 and 1e12 gives 4294967295; into int32_t, -3.7 gives -3.
        return static_cast<T>(std::trunc(std::clamp(number, lowest, highest)));
    }
}

template <class T>
OptionField<T>::OptionField(Control* sheet) : NumberField(sheet) {}

template <class T>
void OptionField<T>::Bind(T* value) {
    bound_ = value;
    Refresh();
}

template <class T>
void OptionField<T>::Refresh() {
    SetEnabled(bound_ ? 1 : 0);
    UnitField& units = Units();
    // The null test comes first, and the same flag later guards the dereference of bound_.
    const bool hidden = bound_ == nullptr || IsMixed();
    const uint32_t flags = units.Flags() & ~UnitFieldFlags::ValueHidden;
    units.SetFlags(hidden ? flags | UnitFieldFlags::ValueHidden : flags);
    units.SetValue(hidden ? 0.0 : static_cast<double>(*bound_));
    if (bound_) DragField().GetKnob()->SetEnabled(units.IsReadOnly() ? 0 : 1);
    Repaint(units);
}

template <class T>
void OptionField<T>::Apply() {
    if (bound_ == nullptr) return;
    *bound_ = ToOptionValue<T>(Units().Value());
    SendValueChanged(bound_);
}

template <class T>
void OptionField<T>::Store(T value) {
    if (bound_ == nullptr) return;
    Units().SetValue(static_cast<double>(value));
    *bound_ = value;
    Repaint(Units());
    SendValueChanged(bound_);
}

// The template bodies are visible only here, so a further number type needs its own instantiation.
template class OptionField<uint32_t>;
template class OptionField<int32_t>;
template class OptionField<double>;
template uint32_t ToOptionValue<uint32_t>(double);
template int32_t ToOptionValue<int32_t>(double);
template double ToOptionValue<double>(double);
