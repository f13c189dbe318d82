#pragma once

#include <cstdint>

#include "document/OptionRows.h"

class LabelButton;

// A number editor with a button at its right end ("Enumerate", "Randomize"); the number takes
// the rest of the row. The button's clicks go to the sheet as MsgNotify from the button.
template <class T>
class ButtonedOptionField : public OptionField<T> {
public:
    explicit ButtonedOptionField(Control* sheet);
    // The number field's own layout, then the button's place beside it.
    int32_t Handle(const Message& message) override;

    void SetButtonLabel(const char* label);
    LabelButton& Button() const { return *button_; }

    static constexpr int32_t kButtonWidth = 72;

private:
    LabelButton* button_;  // a child: the control tree owns it
};

// An option row whose editor carries a button.
template <class T>
class ButtonedOptionRow : public OptionRow<T> {
public:
    using OptionRow<T>::OptionRow;
    void CreateEditor() override;
    ButtonedOptionField<T>* ButtonedEditor() const { return static_cast<ButtonedOptionField<T>*>(this->Editor()); }
};

extern template class ButtonedOptionField<uint32_t>;
extern template class ButtonedOptionField<double>;
extern template class ButtonedOptionRow<uint32_t>;
extern template class ButtonedOptionRow<double>;
