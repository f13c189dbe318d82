/*
 * Lets the user pick a Layout item by name and writes the pick either to an item pointer or to a
 * placement's parent. Entries carry host identifiers: Refresh looks up the bound item's identifier
 * among them, and OnChosen turns the picked one back into a registry reference. FillList leaves
 * entry 0 selected whatever is bound, so a Refresh has to follow it to show the bound item.
 */
#include "document/ItemChoiceField.h"

#include "document/ChoiceField.h"
#include "document/SceneNameList.h"
#include "engine/ItemPlacement.h"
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
    // The identifier 0 of "(none)" is the one Acquire answers with null, so picking this entry
    // clears the binding.
    button_->SetItemData(button_->AddItem("(none)"), 0);
    for (int32_t index = 0; index < names->Count(); ++index) {
        const NamedObject* entry = names->At(index);
        button_->SetItemData(button_->AddItem(entry->name.Text()), entry->id);
    }
    current_ = button_->Select(0);
}

// Bind and BindPlacement each clear the other's pointer, so at most one target is set and OnChosen
// can test placement_ alone.
void ItemChoiceField::Bind(LayoutItem** item) {
    bound_ = item;
    placement_ = nullptr;
    Refresh();
}

void ItemChoiceField::BindPlacement(ItemPlacement* placement) {
    bound_ = nullptr;
    placement_ = placement;
    Refresh();
}

LayoutItem* ItemChoiceField::BoundItem() const {
    if (placement_) return placement_->Parent();
    return bound_ ? *bound_ : nullptr;
}

void ItemChoiceField::Refresh() {
    const LayoutItem* item = BoundItem();
    const int32_t found = item ? FindEntryWithValue(*button_, item->id) : -1;
    // An item whose identifier is not in the list shows as entry 0; only the display falls back,
    // the bound pointer keeps its item.
    current_ = button_->Select(found >= 0 ? found : 0);
    SetEnabled(bound_ || placement_ ? 1 : 0);
}

LayoutItem* ItemChoiceField::Acquire(int32_t id) const {
    return id != 0 && registry_ ? registry_->AcquireById(id) : nullptr;
}

// The field's own item goes back to the registry: other holders may hold items of the same
// host identifier (every unresolved item has 0), and theirs stay.
void ItemChoiceField::OnChosen() {
    const int32_t index = NewChoice(*button_, current_, bound_ || placement_);
    if (index < 0) return;
    current_ = index;
    const int32_t id = button_->ItemData(index);
    if (placement_) {
        // The placement takes over the new reference, so this branch releases nothing itself.
        placement_->AdoptParent(Acquire(id));
        SendValueChanged(placement_);
        return;
    }
    if (registry_) registry_->Release(*bound_);
    *bound_ = Acquire(id);
    SendValueChanged(bound_);
}
