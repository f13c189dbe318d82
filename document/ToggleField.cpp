/*
 * Shows a flag on a toggle button and writes clicks back to it. Refresh carries the flag to the
 * button and OnClicked carries the button to the flag; both record the value shown, so a refresh
 * with an unchanged value leaves the button's state and label alone.
 */
#include "document/ToggleField.h"

#include "ui/LabelButton.h"

ToggleField::ToggleField(Control* sheet) : ValueField(sheet), button_(new LabelButton(this)) {
    button_->SetMode(ButtonMode::Toggle);
    button_->SetStyle(4);
    button_->SetFocusable(true);
    button_->SetLabel("On/Off");
}

int32_t ToggleField::Handle(const Message& message) {
    const int32_t count = ValueField::Handle(message);
    if (FillOnResize(message, *button_)) return count + 1;
    if (IsNotificationFrom(message, button_) && message.data == MsgButtonClicked) {
        OnClicked();
        return count + 1;
    }
    return count;
}

void ToggleField::BindShort(int16_t* flag) {
    short_ = flag;
    byte_ = nullptr;
    lastShown_.reset();
    Refresh();
}

void ToggleField::BindByte(uint8_t* flag) {
    byte_ = flag;
    short_ = nullptr;
    lastShown_.reset();
    Refresh();
}

int16_t ToggleField::BoundValue() const { return short_ ? *short_ : static_cast<int16_t>(*byte_); }

void ToggleField::Refresh() {
    if (IsMixed() || !IsBound()) {
        button_->SetPressed(false);
        button_->SetLabel("On/Off");
        lastShown_.reset();
    } else if (const int16_t value = BoundValue(); value != lastShown_) {
        button_->SetPressed(value != 0);
        button_->SetLabel(OnOffLabel(value != 0));
        lastShown_ = value;
    }
    SetEnabled(IsBound() ? 1 : 0);
    Repaint(*button_);
}

void ToggleField::OnClicked() {
    if (!IsBound()) return;
    const bool pressed = button_->IsPressed();
    if (short_) *short_ = pressed ? 1 : 0;
    else *byte_ = pressed ? 1 : 0;
    // Recorded before the message goes out, so that a refresh during the send already finds the
    // value shown.
    lastShown_ = pressed ? 1 : 0;
    SendValueChanged(short_ ? static_cast<const void*>(short_) : byte_);
    button_->SetLabel(OnOffLabel(pressed));
    Repaint(*button_);
}
