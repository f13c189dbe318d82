/*
 * Ties the bound int to the button's entries by index. Bind searches the entries once, so they
 * must be in the button before it. A popup choice runs from Handle through OnChosen to NewChoice,
 * which accepts it or shows the old entry again; an accepted entry's value is written to the int
 * before the change is sent.
 */
#include "document/ChoiceField.h"

#include "ui/ChoiceButton.h"

int32_t FindEntryWithValue(ChoiceButton& button, int32_t value) {
    for (int32_t index = 0; index < button.ItemCount(); ++index)
        if (button.ItemData(index) == value) return index;
    return -1;
}

int32_t NewChoice(ChoiceButton& button, int32_t current, bool bound) {
    const int32_t index = button.Selection();
    // Choosing the current entry again counts as no change, so nothing is written or sent.
    if (bound && index >= 0 && index < button.ItemCount() && index != current) return index;
    button.Select(current);
    return -1;
}

ChoiceButton* MakeFieldChoice(Control* field) {
    auto* button = new ChoiceButton(field);
    button->SetStyle(4);
    button->SetFocusable(true);
    return button;
}

ChoiceField::ChoiceField(Control* sheet) : ValueField(sheet), button_(MakeFieldChoice(this)) {}

int32_t ChoiceField::Handle(const Message& message) {
    const int32_t count = ValueField::Handle(message);
    if (FillOnResize(message, *button_)) return count + 1;
    if (IsNotificationFrom(message, button_) && message.data == MsgPopupChosen) {
        OnChosen();
        return count + 1;
    }
    return count;
}

void ChoiceField::Bind(int32_t* value) {
    bound_ = value;
    current_ = value ? FindEntryWithValue(*button_, *value) : -1;
    button_->Select(current_);
    Refresh();
}

void ChoiceField::Refresh() { SetEnabled(bound_ ? 1 : 0); }

void ChoiceField::OnChosen() {
    const int32_t index = NewChoice(*button_, current_, bound_ != nullptr);
    if (index < 0) return;
    *bound_ = button_->ItemData(index);
    // Set before the notification, so a receiver that calls CurrentIndex gets the new entry.
    current_ = index;
    SendValueChanged(bound_);
}
