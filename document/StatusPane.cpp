#include "document/StatusPane.h"

#include <algorithm>

#include "document/ChangeFlags.h"
#include "document/TreeDocument.h"

namespace {

constexpr const char* kNothingGoingOn = "Nothing going on here.";

// A rectangle no narrower or lower than empty, for a pane too small for its parts.
Rect NotInverted(Rect rect) {
    rect.right = std::max(rect.right, rect.left - 1);
    rect.bottom = std::max(rect.bottom, rect.top - 1);
    return rect;
}

}  // namespace

StatusPane::StatusPane(Control* parent) : DocumentView(parent) {}

int32_t StatusPane::Handle(const Message& message) {
    const int32_t count = DocumentView::Handle(message);
    if (count != 0 || message.id != MsgResized) return count;
    Layout();
    return 1;
}

void StatusPane::Build() {
    text_ = new StatusText(this, " ");
    text_->SetClipping(true);
    bar_ = new ProgressBar(this);
    Layout();
}

// The text takes the left three quarters; the bar starts 5 px right of it. The pane may be
// built before it is placed, so the parts follow its size.
void StatusPane::Layout() {
    if (text_ == nullptr) return;
    const int32_t w = Width();
    const int32_t h = Height();
    const Rect text = NotInverted({2, (w - 2) * 3 / 4 - 2, 2, h - 2});
    text_->SetRect(text);
    bar_->SetRect(NotInverted({text.right + 5, w - 4, 4, h - 4}));
}

void StatusPane::Draw() {
    const int32_t w = Width();
    const int32_t h = Height();
    DrawBorder({-1, w + 1, 0, h - 1}, 1);
}

void StatusPane::OnAttached() {
    if (text_ == nullptr) return;
    text_->AssignText(kNothingGoingOn);
    bar_->SetHidden(true);
}

void StatusPane::OnDocumentChanged(const void* /*hint*/, uint32_t flags) {
    if (text_ == nullptr) return;
    const auto* document = dynamic_cast<const TreeDocument*>(GetDocument());
    if (document == nullptr) {
        text_->AssignText("");
        ShowProgress(0, 0, 0);
        return;
    }
    const StatusInfo& status = document->Status();
    if (flags & ChangeFlag::StatusText) text_->AssignText(status.Text().Text());
    if (flags & ChangeFlag::Progress) ShowProgress(status.Minimum(), status.Maximum(), status.Position());
}

void StatusPane::ShowProgress(uint32_t minimum, uint32_t maximum, uint32_t position) {
    bar_->SetRange(minimum, maximum);
    bar_->SetValue(position);
    bar_->SetHidden(minimum == 0 && maximum == 0);
}
