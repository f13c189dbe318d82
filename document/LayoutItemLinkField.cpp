/*
 * Makes up to three component parameters follow one Layout item, or turns them back into
 * constants. Bind fills the choice from the shared name list, a pick goes through OnChosen to
 * Apply, and Apply either unlinks or links the parameters behind the editors given to
 * SetComponents. Each changed parameter has its editor rebuilt, because its kind may have changed
 * under it.
 */
#include "document/LayoutItemLinkField.h"

#include "document/ChoiceField.h"
#include "document/ParameterField.h"
#include "document/SceneNameList.h"
#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/LayoutItemChannelSource.h"
#include "engine/LayoutItemRegistry.h"
#include "engine/Parameter.h"
#include "ui/ChoiceButton.h"

LayoutItemLinkField::LayoutItemLinkField(Control* sheet) : ValueField(sheet), button_(MakeFieldChoice(this)) {}

int32_t LayoutItemLinkField::Handle(const Message& message) {
    const int32_t count = ValueField::Handle(message);
    if (message.id == MsgResized) {
        Layout(*message.ParamAs<const Size>());
        return count + 1;
    }
    if (IsNotificationFrom(message, button_) && message.data == MsgPopupChosen) {
        OnChosen();
        return count + 1;
    }
    return count;
}

void LayoutItemLinkField::Layout(Size size) { button_->SetRect(WholeArea(size)); }

void LayoutItemLinkField::SetComponents(const std::array<ParameterField*, 3>& editors,
                                        const std::array<int32_t, 3>& channels) {
    components_ = editors;
    channels_ = channels;
}

void LayoutItemLinkField::Bind(int32_t* result) {
    bound_ = result;
    // Starting from -1 rather than 0 leaves "(none)" as a choice that differs from the current
    // one, so it can be picked first to unlink.
    current_ = -1;
    button_->ClearItems();
    if (result) {
        button_->AddItem("(none)");
        SceneNameList& names = LayoutItemNames();
        for (int32_t index = 0; index < names.Count(); ++index) button_->AddItem(names.At(index)->name.Text());
        // Nothing is selected, and the label set next serves as a prompt until the user picks an
        // entry.
        button_->Select(-1);
        button_->SetLabel("Select an Item Here");
    } else {
        button_->Select(-1);
    }
    Refresh();
}

void LayoutItemLinkField::Refresh() { SetEnabled(bound_ ? 1 : 0); }

void LayoutItemLinkField::OnChosen() {
    const int32_t index = NewChoice(*button_, current_, bound_ != nullptr);
    if (index < 0) return;
    *bound_ = button_->ItemData(index);
    current_ = index;
    // The parameters are changed before the message goes out, so whoever hears it finds them
    // already linked or unlinked, and Picked already true.
    Apply();
    picked_ = true;
    SendValueChanged(bound_);
}

void LayoutItemLinkField::Apply() {
    // Entry 0 is "(none)" and names start at entry 1, so entry 3 reads name 2. The names are read
    // again here, not kept from Bind, so their order must not change in between. With no choice
    // made yet (-1), Apply unlinks too.
    if (current_ <= 0) {
        Unlink();
        return;
    }
    if (const NamedObject* entry = LayoutItemNames().At(current_ - 1)) LinkTo(entry->name.Text());
}

// The values are kept: each component becomes a constant of the value it had.
void LayoutItemLinkField::Unlink() {
    // Empty editor slots, unbound editors and parameters that are constants already are passed
    // over without a rebuild.
    for (ParameterField* editor : components_) {
        Parameter* parameter = editor ? editor->BoundParameter() : nullptr;
        if (parameter == nullptr || parameter->Kind() == ParameterKind::Constant) continue;
        parameter->SetKind(ParameterKind::Constant);
        editor->Rebuild();
    }
}

// Each component takes a reference of its own and releases the item it held.
void LayoutItemLinkField::LinkTo(const char* itemName) {
    LayoutItemRegistry* registry = CurrentLayoutItemRegistry();
    if (registry == nullptr) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Parameter* parameter = components_[i] ? components_[i]->BoundParameter() : nullptr;
        if (parameter == nullptr) continue;
        // The kind is set first because the next line asks for the source belonging to that kind
        // and uses it without a null check.
        parameter->SetKind(ParameterKind::LayoutItem);
        LayoutItemChannelSource* source = parameter->LayoutItemSource();
        source->AdoptItem(registry->AcquireByName(itemName));
        source->channel = channels_[i];
        components_[i]->Rebuild();
    }
}
