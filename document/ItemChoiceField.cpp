#include "document/ItemChoiceField.h"

#include "document/ChoiceField.h"
#include "document/SceneNameList.h"
#include "engine/LayoutItemRegistry.h"
#include "ui/ChoiceButton.h"

ItemChoiceField::ItemChoiceField(Control* sheet) : ValueField(sheet), button_(MakeFieldChoice(this)) {}

int32_t ItemChoiceField::Handle(const Message& message) {
    const int32_t count = ValueField::Handle(message);
    if (FillOnResize(message, *button_)) return count + 1;
    if (IsNotificationFrom(message, button_) && message.data == MsgPopupChosen) {
        OnChosen();
        return count + 1;
    }
    return count;
}

void ItemChoiceField::FillList(SceneNameList* names) {
    button_->ClearItems();
    current_ = -1;
    if (names == nullptr) return;
    button_->SetItemData(button_->AddItem("(none)"), 0);
    for (int32_t index = 0; index < names->Count(); ++index) {
        const NamedObject* entry = names->At(index);
        button_->SetItemData(button_->AddItem(entry->name.Text()), entry->id);
    }
    current_ = button_->Select(0);
}

void ItemChoiceField::Bind(LayoutItem** item) {
    bound_ = item;
    Refresh();
}

void ItemChoiceField::Refresh() {
    const LayoutItem* item = bound_ ? *bound_ : nullptr;
    const int32_t found = item ? FindEntryWithValue(*button_, item->id) : -1;
    current_ = button_->Select(found >= 0 ? found : 0);
    SetEnabled(bound_ ? 1 : 0);
}

// The field's own item goes back to the registry: other holders may hold items of the same
// host identifier (every unresolved item has 0), and theirs stay.
void ItemChoiceField::OnChosen() {
    const int32_t index = NewChoice(*button_, current_, bound_ != nullptr);
    if (index < 0) return;
    current_ = index;
    if (registry_) registry_->Release(*bound_);
    *bound_ = nullptr;
    const int32_t id = button_->ItemData(index);
    if (id != 0 && registry_) *bound_ = registry_->AcquireById(id);
    SendValueChanged(bound_);
}
