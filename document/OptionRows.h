#pragma once

#include <cstdint>

#include "document/MenuRow.h"
#include "document/OptionFields.h"

// The row of a plain number of the edited item, with the default value that "Reset" gives
// back. The sheet sets the default and, after binding, the editor's range, units and steps.
template <class T>
class OptionRow : public MenuRow {
public:
    using Field = OptionField<T>;

    using MenuRow::MenuRow;

    void CreateEditor() override;
    // Null: a bound value becomes the default and the sheet hears of it. Either way the sheet
    // repaints.
    void Reset(const void* selector) override;
    // Null unbinds.
    virtual void Bind(T* value);

    T DefaultValue() const { return default_; }
    void SetDefaultValue(T value) { default_ = value; }
    Field* OptionEditor() const { return static_cast<Field*>(Editor()); }

private:
    T default_{};
};

using UnsignedRow = OptionRow<uint32_t>;
using IntegerRow = OptionRow<int32_t>;
using RealRow = OptionRow<double>;

extern template class OptionRow<uint32_t>;
extern template class OptionRow<int32_t>;
extern template class OptionRow<double>;
