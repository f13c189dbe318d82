/*
 * Sets up a plain text field without an arrow and redraws it on refresh only when the label
 * differs from the remembered one.
 */
#include "document/LabelField.h"

namespace {

constexpr int32_t kLabelFieldText = 4126;  // a host palette code

}  // namespace

LabelField::LabelField(Control* sheet) : ValueField(sheet) {
    SetLabelColour(kLabelFieldText);
    SetIndent(2);
    SetArrowWidth(0);
}

void LabelField::Refresh() {
    if (Label() == shown_) return;
    shown_ = Label();
    InvalidateAndRedraw();
}
