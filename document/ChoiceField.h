#pragma once

#include <cstdint>

#include "document/ValueField.h"

class ChoiceButton;

// A choice among entries that each carry an int (the sheet fills the button's entries and
// their values); bound to an int, it shows the entry with the int's value and writes the
// value of the entry the user chooses.
class ChoiceField : public ValueField {
public:
    explicit ChoiceField(Control* sheet);

    int32_t Handle(const Message& message) override;
    // Enabled exactly when bound; the entry shown follows Bind and the user's choice.
    void Refresh() override;

    // Shows the first entry whose value equals the int, none when no entry has it or for
    // null.
    void Bind(int32_t* value);

    ChoiceButton& Button() const { return *button_; }
    int32_t CurrentIndex() const { return current_; }

private:
    void OnChosen();

    ChoiceButton* button_;  // a child: the control tree owns it
    int32_t* bound_ = nullptr;
    int32_t current_ = -1;
};

// The index of the first of the button's entries whose value is `value`; -1 when none has it.
int32_t FindEntryWithValue(ChoiceButton& button, int32_t value);
// The entry the user chose in the button, when the field is bound and the entry is valid
// and not the current one; otherwise the current entry shows again and -1 is returned.
int32_t NewChoice(ChoiceButton& button, int32_t current, bool bound);
// A new choice button inside a field: style 4, focusable.
ChoiceButton* MakeFieldChoice(Control* field);
