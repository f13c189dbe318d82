/*
 * Puts a button beside a number editor and passes its clicks on to the owner. The base class
 * handles each message first; a resize then replaces its layout, and the returned count grows by
 * one for a message handled here.
 */
#include "scene/pages/ButtonedOptionRow.h"

#include <algorithm>

#include "ui/LabelButton.h"
#include "ui/Message.h"
#include "ui/Palette.h"
#include "ui/UnitDragField.h"

template <class T>
ButtonedOptionField<T>::ButtonedOptionField(Control* sheet) : OptionField<T>(sheet), button_(new LabelButton(this)) {
    button_->SetStyle(2);
    button_->SetFocusable(true);
}

template <class T>
void ButtonedOptionField<T>::SetButtonLabel(const char* label) {
    button_->SetLabel(label);
}

template <class T>
int32_t ButtonedOptionField<T>::Handle(const Message& message) {
    const int32_t count = OptionField<T>::Handle(message);
    if (message.id == MsgResized) {
        const Size size = *message.ParamAs<const Size>();
        const int32_t right = std::max(size.width - 1, 0);
        const int32_t bottom = std::max(size.height - 1, 0);
        // At a width of 200, right is 199 and split 127: the number field spans 0 to 126, the
        // button 127 to 199. In a very narrow row both start at 0.
        const int32_t split = std::max(right - kButtonWidth, 0);
        this->DragField().SetRect({0, std::max(split - 1, 0), 0, bottom});
        button_->SetRect({split, right, 0, bottom});
        return count + 1;
    }
    if (IsNotificationFrom(message, button_) && static_cast<MessageId>(message.data) == MsgButtonClicked) {
        this->NotifyOwner(MsgButtonClicked);
        return count + 1;
    }
    return count;
}

template <class T>
void ButtonedOptionRow<T>::CreateEditor() {
    this->template MakeEditorOnce<ButtonedOptionField<T>>(Palette::EditText);
}

// The template bodies are visible only in this source file, so another value type needs its own
// lines here and in the header.
template class ButtonedOptionField<uint32_t>;
template class ButtonedOptionField<double>;
template class ButtonedOptionRow<uint32_t>;
template class ButtonedOptionRow<double>;
