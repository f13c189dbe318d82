#pragma once

#include <span>

#include "document/ParameterField.h"
#include "document/ParameterRow.h"

class Parameter;

// A sheet's row of one of its action's Parameters: the editor's units (null for none), the
// unit it shows (null: the units) and its vertical drag step.
template <class Action>
struct NumericRow {
    ParameterRow* row;
    Parameter Action::*parameter;
    const char* units;
    const char* displayUnit;
    double step;
};

// Binds each row to its Parameter of the action, or unbinds it for a null action.
template <class Action>
void BindNumericRows(std::span<const NumericRow<Action>> rows, Action* action) {
    for (const NumericRow<Action>& numeric : rows) numeric.row->Bind(action ? &(action->*numeric.parameter) : nullptr);
}

// The editors' units and drag steps, for a bound sheet.
template <class Action>
void SetNumericEditors(std::span<const NumericRow<Action>> rows) {
    for (const NumericRow<Action>& numeric : rows) {
        ParameterField& editor = *numeric.row->ParameterEditor();
        if (numeric.units != nullptr) editor.SetUnits(numeric.units);
        if (numeric.displayUnit != nullptr) editor.SetDisplayUnit(numeric.displayUnit);
        editor.SetDragSteps(0.0, numeric.step);
    }
}
