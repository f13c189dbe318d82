#include "ui/ChoiceButton.h"

#include "ui/BuiltinImages.h"

namespace {

// The down arrow sits this far left of the right edge; the label box gives way to it.
constexpr int32_t kArrowRight = 13;
constexpr int32_t kArrowRoom = 7;

}  // namespace

ChoiceButton::ChoiceButton(Control* parent) : LabelButton(parent), menu_(nullptr) {
    SetMode(ButtonMode::Toggle);
    SetLabelAlign(TextAlign::Left);
    menu_.SetOwner(this);
    menu_.SetEntries(&items_);
}

// The menu, a member, takes itself out of the panel it is open in as it goes, giving up the
// focus and the capture; a panel that kept it as a child would destroy it a second time.
ChoiceButton::~ChoiceButton() { ClearItems(); }

int32_t ChoiceButton::Handle(const Message& message) {
    const int32_t count = LabelButton::Handle(message);
    if (count != 0 || !IsNotificationFrom(message, &menu_)) return count;
    if (message.data == MsgPopupChosen) {
        OnEntryChosen();
        return 1;
    }
    // The menu closed itself; it leaves the panel, and the owner may still hear of it.
    if (message.data == MsgPopupClosed && menu_.IsHidden()) menu_.SetParent(nullptr);
    return 0;
}

// The press toggles and notifies as any toggle button's does, but the button does not stay
// down: the open menu shows that it is in use.
void ChoiceButton::OnPress(int32_t flags, Point point) {
    PushButton::OnPress(flags, point);
    if (IsHeld()) SetPressed(false);
    if (!items_.IsEmpty()) ShowPopup(PopupAction::Open);
}

void ChoiceButton::OnEntryChosen() {
    SetLabel(ItemText(menu_.Highlight()).Text());
    Repaint();
    NotifyOwner(MsgPopupChosen);
}

void ChoiceButton::Draw() {
    LabelButton::Draw();
    const ImageRecord& arrow = ArrowImage(Arrow::Down);
    DrawImageRecord(*this, arrow, Width() - kArrowRight, (Height() - arrow.height) / 2);
}

void ChoiceButton::LayoutLabel(Size size) {
    LabelButton::LayoutLabel(size);
    Rect box = LabelBox();
    box.right -= kArrowRoom;
    SetLabelBox(box);
}

// Entries -------------------------------------------------------------------------------

int32_t ChoiceButton::AddItem(const char* text) {
    auto* entry = new MenuEntry;
    entry->name = text ? text : "";
    items_.Append(entry);
    return items_.Count() - 1;
}

// The choice goes with the entries, so that it never names one that is gone.
void ChoiceButton::ClearItems() {
    for (MenuEntry* entry = items_.First(); entry; entry = items_.Next()) delete entry;
    items_.Clear();
    menu_.SelectItem(-1);
}

int32_t ChoiceButton::Select(int32_t index) {
    menu_.SelectItem(index);
    SetLabel(ItemText(menu_.Highlight()).Text());
    Repaint();
    return menu_.Highlight();
}

String ChoiceButton::ItemText(int32_t index) {
    const MenuEntry* entry = items_.At(index);
    return entry ? entry->name : String();
}

int32_t ChoiceButton::SetItemData(int32_t index, int32_t value) {
    MenuEntry* entry = items_.At(index);
    if (entry == nullptr) return -1;
    entry->datum = value;
    return 0;
}

int32_t ChoiceButton::ItemData(int32_t index) {
    const MenuEntry* entry = items_.At(index);
    return entry ? entry->datum : 0;
}

// The menu ------------------------------------------------------------------------------

void ChoiceButton::ShowPopup(PopupAction action) {
    if (action == PopupAction::Close) {
        DetachPopup();
        return;
    }
    if (menu_.IsHidden()) OpenPopup();
}

// Below the button, as wide as it at least, in the top-level control's coordinates; it sizes
// itself to the entries when it shows.
void ChoiceButton::OpenPopup() {
    Control* top = TopControl();
    menu_.SetParent(top);
    const int32_t rows = items_.Count() * DisplayMetrics().textHeight;
    const Rect below{0, Width() - 1, Height(), Height() + rows + 3};
    menu_.SetPopupMinWidth(Width());
    menu_.SetRect(top->PanelToLocal(LocalToPanel(below)));
    menu_.SetHidden(false);
    menu_.SetCapture();
    menu_.SetFocus();
}

// Hiding passes the focus on and gives up the capture; nothing is reported.
void ChoiceButton::DetachPopup() {
    menu_.SetHidden(true);
    menu_.ReleaseCapture();
    menu_.SetParent(nullptr);
}
