/*
 * Places the OK and Cancel buttons under a derived page's editor and routes their clicks to its
 * OnOK and OnCancel. Those answer the owner through ReportAndClose or PostClose.
 */
#include "document/EditorPage.h"

#include <algorithm>

namespace {

constexpr int16_t kButtonStyle = 2;
constexpr int32_t kButtonHeight = 16;
constexpr int32_t kButtonRowHeight = 18;
// Below this the buttons' edges would cross: a narrow page keeps buttons of this width.
constexpr int32_t kLeastButtonWidth = 16;

LabelButton* MakeButton(Control* parent, const char* label) {
    auto* button = new LabelButton(parent);
    button->SetLabel(label);
    button->SetStyle(kButtonStyle);
    button->SetFocusable(true);
    return button;
}

}  // namespace

EditorPage::EditorPage(Control* parent)
    : TreeField(parent), ok_(MakeButton(this, "OK")), cancel_(MakeButton(this, "Cancel")) {
    SetLabel("");
    SetSelectable(false);
}

int32_t EditorPage::Handle(const Message& message) {
    const int32_t count = TreeField::Handle(message);
    if (message.id == MsgResized) {
        Layout(*message.ParamAs<const Size>());
        return count + 1;
    }
    // Notifications other than clicks on these two buttons keep the base class's count, so they
    // don't pass as handled here.
    if (message.id != MsgNotify || message.data != MsgButtonClicked) return count;
    if (NotificationSender(message) == ok_) OnOK();
    else if (NotificationSender(message) == cancel_) OnCancel();
    else return count;
    return count + 1;
}

void EditorPage::Draw() { DrawParts(); }

void EditorPage::Layout(Size size) {
    const bool empty = size.width <= 0 || size.height <= 0;
    // A width of 150 gives 150 / 3 - 16 = 34, so OK spans 1 to 35 and Cancel 114 to 148.
    const int32_t b = empty ? 0 : std::max(size.width / 3 - 16, kLeastButtonWidth);
    // At height 120 the buttons start at 102 and the editor ends at 100.
    const int32_t c = empty ? 0 : std::max(size.height - kButtonRowHeight, 0);
    const int32_t d = size.width <= 0 ? 0 : size.width - 2;
    ok_->SetRect({1, b + 1, c, c + kButtonHeight});
    cancel_->SetRect({d - b, d, c, c + kButtonHeight});
    if (Control* editor = PageEditor()) editor->SetRect({0, std::max(size.width - 1, 0), 0, std::max(c - 2, 0)});
}

void EditorPage::ReportAndClose(const void* value) {
    // Sent before the close is posted, so the owner hears of the change while the page is still
    // bound.
    Send(Owner(), {MsgValueChanged, PointerArg(value)});
    PostClose(Owner());
}

void EditorPage::PostClose(Control* to) { Post(to, {MsgCloseEditorPage}); }
