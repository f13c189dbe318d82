#include "document/ChoiceField.h"

#include "ui/ChoiceButton.h"

int32_t FindEntryWithValue(ChoiceButton& button, int32_t value) {
    for (int32_t index = 0; index < button.ItemCount(); ++index)
        if (button.ItemData(index) == value) return index;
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
    if (message.id == MsgResized) {
        button_->SetRect(WholeArea(*message.ParamAs<const Size>()));
        return count + 1;
    }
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
    const int32_t index = button_->Selection();
    if (bound_ == nullptr || index < 0 || index >= button_->ItemCount() || index == current_) {
        button_->Select(current_);
        return;
    }
    *bound_ = button_->ItemData(index);
    current_ = index;
    SendValueChanged(bound_);
}
