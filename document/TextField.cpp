/*
 * Carries text between a bound String and a text edit. Bind and Refresh load the edit; its
 * notifications come back through Handle, which marks the text as edited and commits it when the
 * focus leaves.
 */
#include "document/TextField.h"

#include "ui/TextEdit.h"

TextField::TextField(Control* sheet) : ValueField(sheet), edit_(new TextEdit(this)) { edit_->SetFocusable(true); }

int32_t TextField::Handle(const Message& message) {
    const int32_t count = ValueField::Handle(message);
    if (FillOnResize(message, *edit_)) return count + 1;
    if (!IsNotificationFrom(message, edit_)) return count;
    switch (message.data) {
    case MsgTextEdited: edited_ = true; break;
    case MsgFocusLost: Commit(); break;
    default: return count;
    }
    return count + 1;
}

void TextField::Bind(String* text) {
    bound_ = text;
    // Dropped so that typing meant for the previous string is not written into the new one.
    edited_ = false;
    Refresh();
}

void TextField::Refresh() {
    edit_->SetText(bound_ && !IsMixed() ? *bound_ : String());
    SetEnabled(bound_ ? 1 : 0);
}

// Only an edited text is written, once: a later focus loss without typing writes nothing.
void TextField::Commit() {
    if (!edited_ || bound_ == nullptr) return;
    edited_ = false;
    *bound_ = edit_->GetText();
    SetLabel(bound_->Text());
    SendValueChanged(bound_);
}
