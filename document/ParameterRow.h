#pragma once

#include <cstdint>

#include "document/ParameterField.h"
#include "document/PropertyRow.h"

class Parameter;

// The row of one Parameter: its editor shows the value as a number or an on/off button,
// and its context menu's "Reset" makes it a constant of the row's default value.
class ParameterRow : public PropertyRow {
public:
    explicit ParameterRow(Control* sheet, ValueDisplay display = ValueDisplay::Numeric);

    // "Reset", then the sheet repaints.
    void OnMenu() override;
    void CreateEditor() override;

    void Bind(Parameter* parameter);
    // The bound parameter becomes a constant of the default value, and the sheet hears of
    // it; nothing when unbound.
    void Reset();

    double DefaultValue() const { return default_; }
    void SetDefaultValue(double value) { default_ = value; }
    ParameterField* ParameterEditor() const { return static_cast<ParameterField*>(Editor()); }

private:
    double default_ = 0.0;
    ValueDisplay display_;
};
