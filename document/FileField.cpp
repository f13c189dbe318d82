#include "document/FileField.h"

#include <algorithm>

#include "document/FileRequester.h"
#include "ui/LabelButton.h"
#include "ui/TextEdit.h"

namespace {

constexpr size_t kMaxPattern = 259;
constexpr int32_t kButtonMargin = 12;

}  // namespace

FileField::FileField(Control* sheet) : ValueField(sheet), button_(new LabelButton(this)), edit_(new TextEdit(this)) {
    button_->SetLabel("File...");
    button_->SetStyle(3);
    button_->SetFocusable(true);
    edit_->SetFocusable(true);
    edit_->SetShowEnd(true);
}

int32_t FileField::Handle(const Message& message) {
    const int32_t count = ValueField::Handle(message);
    if (message.id == MsgResized) {
        Layout(*message.ParamAs<const Size>());
        return count + 1;
    }
    if (IsNotificationFrom(message, button_) && message.data == MsgButtonClicked) {
        RequestFile();
        return count + 1;
    }
    if (!IsNotificationFrom(message, edit_)) return count;
    switch (message.data) {
    // Every edit counts: the text may lose the focus before the repaint that reports it
    // as changed.
    case MsgTextEdited:
    case MsgTextChanged: edited_ = true; break;
    case MsgFocusLost: Commit(); break;
    default: return count;
    }
    return count + 1;
}

void FileField::Layout(Size size) {
    const Rect whole = WholeArea(size);
    const int32_t buttonRight = std::min(TextWidth("File...") + kButtonMargin - 1, whole.right);
    button_->SetRect({0, buttonRight, 0, whole.bottom});
    edit_->SetRect({std::min(buttonRight + 1, whole.right), whole.right, 0, whole.bottom});
}

void FileField::Bind(String* fileName) {
    bound_ = fileName;
    edited_ = false;
    Refresh();
}

void FileField::SetPattern(const char* pattern) { pattern_ = std::string(pattern ? pattern : "").substr(0, kMaxPattern); }

void FileField::Refresh() {
    edit_->SetText(bound_ && !IsMixed() ? *bound_ : String());
    SetEnabled(bound_ ? 1 : 0);
}

// Only an edited text is written, once: a later focus loss without typing writes nothing.
void FileField::Commit() {
    if (!edited_ || bound_ == nullptr) return;
    edited_ = false;
    Store(edit_->GetText());
}

void FileField::RequestFile() {
    String chosen;
    if (::RequestFile(*this, pattern_.c_str(), chosen) == FileRequestOutcome::Chosen && bound_) {
        edited_ = false;
        Store(chosen);
        // What the item kept, which its sheet may have changed from what was chosen.
        edit_->SetText(*bound_);
    }
    InvalidateAndRedraw();
}

void FileField::Store(const String& fileName) {
    *bound_ = fileName;
    SetLabel(fileName.Text());
    SendValueChanged(bound_);
}
