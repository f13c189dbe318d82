/*
 * Asks or tells the user something and reduces the outcome to 1 or 0. A render node is handled
 * first, then an installed responder, and only then is a modal panel built on the stack. The
 * panel's text is added first, because its measured growth shifts the buttons, the strip and the
 * box height. Button presses, confirming and cancelling all end in one stored answer, which is
 * read after the modal loop returns.
 */
#include "ui/MessageBoxPanel.h"

#include <algorithm>
#include <cstring>

#include "platform/InfoMessages.h"
#include "platform/SystemId.h"
#include "ui/DialogResponder.h"
#include "ui/ToolkitServices.h"

namespace {

constexpr int32_t kBoxHeight = 101;
constexpr int32_t kQuestionHeight = 120;
// The last row of a host text control of one line at the box's top.
constexpr int32_t kOneLineTextBottom = 22;

bool OnRenderNode() {
    const SystemId* id = LookupService<SystemId>(ToolkitServices::Lookup());
    return id && IsRenderNode(id->value);
}

bool Contains(const char* text, const char* word) { return std::strstr(text, word) != nullptr; }

// The title names the kind of message; any other title is shown as the first line.
void TellHost(const InfoMessages& messages, const char* title, const char* text) {
    // The tests are case-sensitive and the first match wins, so a title with both "Warning" and
    // "Error" is sent as a warning.
    if (Contains(title, "Information")) messages.info(text, "");
    else if (Contains(title, "Warning")) messages.warning(text, "");
    else if (Contains(title, "Error")) messages.error(text, "");
    else messages.info(title, text);
}

}  // namespace

int32_t ShowMessageBox(const char* title, const char* text, MessageBoxKind kind) {
    // Null becomes an empty string here because strstr in TellHost needs a real one.
    title = title ? title : "";
    text = text ? text : "";
    if (OnRenderNode()) {
        if (const InfoMessages* messages = LookupService<InfoMessages>(ToolkitServices::Lookup()))
            TellHost(*messages, title, text);
        return 0;
    }
    if (DialogResponder* responder = DialogResponder::Installed())
        return responder->Answer(title, text, kind) == BoxAnswer::Yes ? 1 : 0;
    MessageBoxPanel box;
    box.SetRect({0, 300, 0, kBoxHeight - 1});
    box.SetTitle(title);
    // Must precede the buttons and SetBoxHeight, which both read textGrowth_.
    box.AddText(text);
    if (kind == MessageBoxKind::Question) {
        box.AddQuestionButtons();
        box.SetBoxHeight(kQuestionHeight);
    } else {
        box.SetButtons(PanelButtons::OkOnly);
        box.SetBoxHeight(kBoxHeight);
    }
    box.RunModal();
    return box.Answer() == BoxAnswer::Yes ? 1 : 0;
}

MessageBoxPanel::MessageBoxPanel() { SetTitle("---MB---"); }

// The host's text control wraps a long text into as many lines as it needs.
void MessageBoxPanel::AddText(const char* text) {
    HostTextControl* control = new HostTextControl(this, text);
    // A control whose bottom is 48 gives a growth of 26: the buttons move to y 66 and a question
    // box becomes 146 high.
    textGrowth_ = std::max(0, control->GetRect().bottom - kOneLineTextBottom);
}

void MessageBoxPanel::AddQuestionButtons() {
    yes_ = new HostButtonControl(this, "YES");
    yes_->MoveTo(10, 40 + textGrowth_);
    no_ = new HostButtonControl(this, "NO");
    no_->MoveTo(220, 40 + textGrowth_);
}

int32_t MessageBoxPanel::Handle(const Message& message) {
    int32_t count = Panel::Handle(message);
    if (message.id == MsgPaint) {
        DrawButtonStrip();
        return count + 1;
    }
    if (message.id != MsgNotify || message.data != MsgHostEvent) return count;
    const MessageNode* sender = NotificationSender(message);
    // Without the null test, a missing sender would match yes_ in a box that has no buttons.
    if (sender != nullptr && sender == yes_) Choose(BoxAnswer::Yes);
    else if (sender != nullptr && sender == no_) Choose(BoxAnswer::No);
    else return count;
    return count + 1;
}

void MessageBoxPanel::DrawButtonStrip() {
    // Only a question creates yes_, so a plain message has no strip.
    if (yes_ == nullptr) return;
    FillRectAt(0, 100 + textGrowth_, 300, 20, Palette::Background);
}

void MessageBoxPanel::Choose(BoxAnswer answer) {
    // Stored before closing, since OnOK and OnCancel fill in an answer only while it is still
    // None.
    answer_ = answer;
    Close();
}

// The loop's own confirm or cancel follows a button's close and leaves its answer alone.
void MessageBoxPanel::OnOK() {
    Panel::OnOK();
    if (answer_ == BoxAnswer::None) answer_ = BoxAnswer::Yes;
}

void MessageBoxPanel::OnCancel() {
    if (answer_ == BoxAnswer::None) answer_ = BoxAnswer::No;
}
