/*
 * Puts a ParameterField in a property row and adds a menu entry that returns the parameter to a
 * constant default.
 */
#include "document/ParameterRow.h"

#include "engine/Parameter.h"

ParameterRow::ParameterRow(Control* sheet, ValueDisplay display) : PropertyRow(sheet), display_(display) {
    SetChangingValue(true);
    AddRowMenuEntry("Reset");
}

void ParameterRow::OnMenu() {
    Reset();
    RepaintSheet();
}

void ParameterRow::CreateEditor() {
    // An existing editor keeps its mode and binding.
    if (Editor()) return;
    MakeEditorOnce<ParameterField>(LabelColour())->SetNumericMode(display_);
}

void ParameterRow::Bind(Parameter* parameter) {
    if (ParameterEditor()) ParameterEditor()->Bind(parameter);
}

void ParameterRow::Reset() {
    ParameterField* editor = ParameterEditor();
    Parameter* parameter = editor ? editor->BoundParameter() : nullptr;
    if (parameter == nullptr) return;
    parameter->value = default_;
    // Rebuild is needed only when the kind changes: it removes the envelope or link controls and
    // makes the value editable again.
    if (parameter->Kind() != ParameterKind::Constant) {
        parameter->SetKind(ParameterKind::Constant);
        editor->Rebuild();
    }
    SendValueChanged(*this, parameter);
}
