/*
 * Lets the user view and change one Parameter: its value, the kind of source behind it and the
 * controls that kind needs. Bind and a choice of kind run Rebuild, which creates or deletes the
 * envelope button and link choices; Bind then has Refresh show the value. Child controls report
 * through Handle to HandleNotification, which picks the method that writes the parameter and tells
 * the sheet. After construction exactly one of numeric_ and onOff_ exists, and a null numeric_
 * means on/off mode. lastShown_ and needsRefresh_ decide whether Refresh touches the value editor.
 */
#include "document/ParameterField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "document/ChoiceField.h"
#include "document/SceneNameList.h"
#include "document/ToggleField.h"
#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/Envelope.h"
#include "engine/LayoutItemChannelSource.h"
#include "engine/LayoutItemRegistry.h"
#include "engine/Parameter.h"
#include "ui/ChoiceButton.h"
#include "ui/Grid.h"
#include "ui/LabelButton.h"
#include "ui/UnitDragField.h"

namespace {

constexpr int32_t kOneLineHeight = 18;
constexpr int32_t kTwoLineHeight = 36;

struct KindEntry {
    const char* name;
    ParameterKind kind;
};
// The kinds a user can pick. ChangeKind reads the kind from the item data, so the order here is
// free. HostEnvelope and Equation have a name to show but cannot be chosen.
constexpr KindEntry kTypeEntries[] = {
    {"Constant", ParameterKind::Constant},
    {"Envelope", ParameterKind::Envelope},
    {"Layout Item", ParameterKind::LayoutItem},
};

LabelButton* MakeButton(Control* parent, const char* label, int16_t style) {
    auto* button = new LabelButton(parent);
    button->SetLabel(label);
    button->SetStyle(style);
    button->SetFocusable(true);
    return button;
}

// Edges are inclusive, so a width of 0 makes the right edge -1; negative edges become 0.
Rect Box(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    return {std::max(left, 0), std::max(right, 0), std::max(top, 0), std::max(bottom, 0)};
}

}  // namespace

const char* ParameterKindName(ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Constant: return "Constant";
    case ParameterKind::LayoutItem: return "Layout Item";
    case ParameterKind::HostEnvelope: return "LW Envelope";
    case ParameterKind::Equation: return "Equation";
    case ParameterKind::Envelope: return "Envelope";
    }
    return "(none)";
}

// Clamping comes before the cast because converting a double outside the int range is undefined.
// 3.7 becomes 3 and is on, 2.9 becomes 2 and is off, and 1e12 becomes 2147483647, which is odd and
// so on.
bool LowestBitOn(double value) {
    if (std::isnan(value)) return false;
    const double whole = std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<int32_t>::min()),
                                    static_cast<double>(std::numeric_limits<int32_t>::max()));
    return (static_cast<int32_t>(whole) & 1) != 0;
}

// type_ is made before the body runs because SetNumericMode calls Layout, which places it without
// a null test.
ParameterField::ParameterField(Control* sheet) : ValueField(sheet), type_(MakeFieldChoice(this)) {
    type_->SetLabel("Type");
    for (const KindEntry& entry : kTypeEntries)
        type_->SetItemData(type_->AddItem(entry.name), static_cast<int32_t>(entry.kind));
    SetNumericMode(ValueDisplay::Numeric);
}

UnitField* ParameterField::Units() const { return numeric_ ? numeric_->GetUnitField() : nullptr; }

Control* ParameterField::FocusControl() { return numeric_; }

// One editor is deleted and its pointer cleared before the other is made, so Refresh, Apply and
// Layout can rely on having one. Asking for the current mode keeps the editor. SetUnits and
// SetDragSteps act only on a numeric editor, so they must follow a switch to Numeric.
void ParameterField::SetNumericMode(ValueDisplay display) {
    if (display == ValueDisplay::Numeric) {
        delete onOff_;
        onOff_ = nullptr;
        if (numeric_ == nullptr) numeric_ = new UnitDragField(this, "");
    } else {
        delete numeric_;
        numeric_ = nullptr;
        if (onOff_ == nullptr) {
            onOff_ = MakeButton(this, "On/Off", 1);
            onOff_->SetMode(ButtonMode::Toggle);
        }
    }
    // A new editor shows nothing of the parameter yet, so the next Refresh must fill it even if
    // the value equals lastShown_.
    needsRefresh_ = true;
    Layout({Width(), Height()});
}

void ParameterField::SetUnits(const char* units) {
    if (numeric_) numeric_->GetUnitField()->SetUnits(units ? units : "");
}

bool ParameterField::SetDisplayUnit(const char* units) {
    return numeric_ && units && numeric_->GetUnitField()->ChangeDisplayUnits(units);
}

void ParameterField::SetDragSteps(double horizontal, double vertical) {
    if (numeric_) numeric_->SetDragSteps(horizontal, vertical);
}

// Messages --------------------------------------------------------------------------------

int32_t ParameterField::Handle(const Message& message) {
    const int32_t count = ValueField::Handle(message);
    if (message.id == MsgResized) {
        Layout(*message.ParamAs<const Size>());
        return count + 1;
    }
    if (message.id == MsgNotify && HandleNotification(message)) return count + 1;
    return count;
}

// Optional parts are tested for null before the comparison, so a missing part cannot match a null
// sender. True means handled, which Handle adds to its count.
bool ParameterField::HandleNotification(const Message& message) {
    const MessageNode* sender = NotificationSender(message);
    const auto code = static_cast<MessageId>(message.data);
    if (onOff_ && sender == onOff_) {
        if (code == MsgButtonClicked) OnOffClicked();
        else if (code == MsgFocusLost) Apply();
        else return false;
    } else if (numeric_ && (sender == numeric_ || sender == numeric_->GetUnitField())) {
        if (code == MsgUnitValueChanged) Apply();
        else if (code == MsgTextEnter && sender != numeric_) FocusNext();
        else return false;
    } else if (code == MsgButtonClicked && editEnvelope_ && sender == editEnvelope_) {
        Post(Owner(), {MsgOpenEditorPage, 1, PointerArg(this)});
    } else if (code != MsgPopupChosen) {
        return false;
    } else if (sender == type_) {
        ChangeKind();
    } else if (itemChoice_ && sender == itemChoice_) {
        LinkItem();
        SendValueChanged(parameter_);
        ShowStoredValue();
    } else if (channelChoice_ && sender == channelChoice_) {
        OnChannelChosen();
    } else {
        return false;
    }
    return true;
}

// Binding and showing ----------------------------------------------------------------------

void ParameterField::Bind(Parameter* parameter) {
    parameter_ = parameter;
    // Another parameter may hold the same number but a different range, so the comparison with
    // lastShown_ must not skip the next refresh.
    needsRefresh_ = true;
    const int32_t kind = parameter ? static_cast<int32_t>(parameter->Kind()) : -1;
    type_->Select(FindEntryWithValue(*type_, kind));
    Rebuild();
    Refresh();
}

// Unbound, a numeric editor falls back to 0. Bound, the editor is written only when the value
// differs from lastShown_ or needsRefresh_ is set, so repeated refreshes leave half-typed text
// alone.
void ParameterField::Refresh() {
    StoreEnabled(parameter_ ? 1 : 0);
    if (numeric_ && parameter_ == nullptr) {
        numeric_->GetUnitField()->SetValue(0.0);
        lastShown_ = 0.0;
    } else if (parameter_ && (needsRefresh_ || parameter_->value != lastShown_)) {
        if (UnitField* units = Units()) {
            units->SetRange(parameter_->minimum, parameter_->maximum);
            units->SetFlags(units->Flags() | UnitFieldFlags::ClampMinimum | UnitFieldFlags::ClampMaximum);
            units->SetValue(parameter_->value);
            Repaint(*units);
        } else {
            onOff_->SetPressed(parameter_->value > 0);
            onOff_->SetLabel(OnOffLabel(parameter_->value > 0));
            Repaint(*onOff_);
        }
        lastShown_ = parameter_->value;
        needsRefresh_ = false;
    }
}

// Writes without comparing and leaves the range as it is. A stored 5 turns the on/off button on,
// because its lowest bit is 1, and a stored 4 turns it off.
void ParameterField::ShowStoredValue() {
    if (parameter_ == nullptr) return;
    if (UnitField* units = Units()) {
        units->SetValue(parameter_->value);
        Repaint(*units);
    } else {
        const bool on = LowestBitOn(parameter_->value);
        onOff_->SetPressed(on);
        onOff_->SetLabel(OnOffLabel(on));
        Repaint(*onOff_);
    }
    lastShown_ = parameter_->value;
}

// Writing ----------------------------------------------------------------------------------

void ParameterField::Apply() {
    if (parameter_ == nullptr) return;
    if (UnitField* units = Units()) {
        // Nothing is stored or reported while the field still holds the number last shown.
        if (units->Value() == lastShown_) return;
        parameter_->value = units->Value();
        lastShown_ = parameter_->value;
    } else {
        parameter_->value = onOff_->IsPressed() ? 1.0 : 0.0;
    }
    SendValueChanged(parameter_);
}

void ParameterField::OnOffClicked() {
    if (parameter_ == nullptr) return;
    const bool pressed = onOff_->IsPressed();
    parameter_->value = pressed ? 1.0 : 0.0;
    lastShown_ = parameter_->value;
    onOff_->SetLabel(OnOffLabel(pressed));
    Repaint(*onOff_);
    SendValueChanged(parameter_);
}

// A kind change replaces the source, so the items hear of it at once.
void ParameterField::ChangeKind() {
    if (parameter_ == nullptr) return;
    const int32_t index = type_->Selection();
    if (index >= 0) {
        const auto kind = static_cast<ParameterKind>(type_->ItemData(index));
        // Picking the present kind again must not reach SetKind, which would replace the source
        // and lose the envelope's keys or the item link.
        if (kind != parameter_->Kind()) {
            parameter_->SetKind(kind);
            // The envelope gets its first key before SendValueChanged, so whoever hears of the
            // change finds it filled.
            if (kind == ParameterKind::Envelope) SeedEnvelope();
            needsRefresh_ = true;
            SendValueChanged(parameter_);
        }
    }
    Rebuild();
}

// The new envelope starts with one key at time 0 holding the value shown.
void ParameterField::SeedEnvelope() {
    auto key = std::make_unique<EnvelopeKey>(1);
    // In on/off mode the key follows the button and is exactly 1 or 0, whatever number the
    // parameter holds.
    key->values[0] = numeric_ ? parameter_->value : (onOff_->IsPressed() ? 1.0 : 0.0);
    key->spline = 1;
    parameter_->EnvelopeSource()->InsertKey(std::move(key));
}

// Entry 0 is "(none)" and links no item, so entry n stands for name n - 1: choosing entry 3 looks
// up At(2). If the name or the registry is missing, the old link stays.
void ParameterField::LinkItem() {
    LayoutItemChannelSource* source = parameter_ ? parameter_->LayoutItemSource() : nullptr;
    if (source == nullptr || itemChoice_ == nullptr) return;
    LayoutItem* item = nullptr;
    if (const int32_t index = itemChoice_->Selection(); index > 0) {
        const NamedObject* entry = LayoutItemNames().At(index - 1);
        LayoutItemRegistry* registry = CurrentLayoutItemRegistry();
        if (entry == nullptr || registry == nullptr) return;
        item = registry->AcquireByName(entry->name);
    }
    // The acquired item goes straight to the source; linkedItem_ is a plain pointer that this
    // field does not release.
    source->AdoptItem(item);
    linkedItem_ = item;
}

void ParameterField::OnChannelChosen() {
    LayoutItemChannelSource* source = parameter_ ? parameter_->LayoutItemSource() : nullptr;
    const int32_t index = channelChoice_->Selection();
    if (source == nullptr || index < 0 || index >= static_cast<int32_t>(kLayoutItemChannelMenu.size())) return;
    source->channel = kLayoutItemChannelMenu[static_cast<size_t>(index)].channel;
    SendValueChanged(parameter_);
    // Shown after the notification, so a value written by a listener in the meantime is the one
    // displayed.
    ShowStoredValue();
}

// Parts for the kind -----------------------------------------------------------------------

void ParameterField::Rebuild() {
    const int32_t enabled = parameter_ ? 1 : 0;
    type_->SetEnabled(enabled);
    if (onOff_) onOff_->SetEnabled(enabled);
    if (numeric_) numeric_->SetEnabled(enabled);
    if (parameter_ == nullptr) return;
    const ParameterKind kind = parameter_->Kind();
    type_->SetLabel(ParameterKindName(kind));
    const int32_t oldHeight = MinHeight();
    if (kind == ParameterKind::LayoutItem) {
        SetMinHeight(kTwoLineHeight);
        DeleteEnvelopeButton();
        ShowLinkChoices();
        SelectLinkedEntries();
    } else if (kind == ParameterKind::Envelope) {
        SetMinHeight(kTwoLineHeight);
        DeleteLinkChoices();
        if (editEnvelope_ == nullptr) editEnvelope_ = MakeButton(this, "Edit Envelope", 2);
    } else {
        SetMinHeight(kOneLineHeight);
        DeleteEnvelopeButton();
        DeleteLinkChoices();
    }
    // Must follow the SetEnabled calls above: for a kind other than Constant the on/off button
    // ends up disabled although a parameter is bound.
    SetValueEditable(kind == ParameterKind::Constant);
    Layout({Width(), Height()});
    Invalidate();
    if (MinHeight() != oldHeight && ParentGrid()) ParentGrid()->Invalidate();
    RequestRedraw();
}

void ParameterField::SetValueEditable(bool editable) {
    if (numeric_) numeric_->SetReadOnly(!editable);
    if (onOff_) onOff_->SetEnabled(editable ? 1 : 0);
}

void ParameterField::ShowLinkChoices() {
    if (itemChoice_ == nullptr) {
        itemChoice_ = MakeFieldChoice(this);
        itemChoice_->AddItem("(none)");
        SceneNameList& names = LayoutItemNames();
        for (int32_t index = 0; index < names.Count(); ++index) itemChoice_->AddItem(names.At(index)->name.Text());
    }
    if (channelChoice_ == nullptr) {
        channelChoice_ = MakeFieldChoice(this);
        for (const LayoutItemChannelEntry& entry : kLayoutItemChannelMenu)
            channelChoice_->SetItemData(channelChoice_->AddItem(entry.name), entry.channel);
    }
}

// Only shows the link: an item that the name list does not hold shows as "(none)" and stays
// linked.
void ParameterField::SelectLinkedEntries() {
    const LayoutItemChannelSource* source = parameter_->LayoutItemSource();
    linkedItem_ = source->Item();
    // The loop stops at the first matching name. The entry is the index plus one because "(none)"
    // takes 0, so a match at name 2 selects entry 3.
    int32_t entry = 0;
    if (linkedItem_) {
        SceneNameList& names = LayoutItemNames();
        for (int32_t index = 0; index < names.Count() && entry == 0; ++index)
            if (names.At(index)->name.Equals(linkedItem_->name)) entry = index + 1;
    }
    itemChoice_->Select(entry);
    // A channel that the menu lacks shows as the first entry, while the source keeps its own
    // channel.
    channelChoice_->Select(std::max(FindEntryWithValue(*channelChoice_, source->channel), 0));
}

// The pointers are cleared because Layout, HandleNotification and ShowLinkChoices read null as an
// absent part. The link itself stays with the parameter's source.
void ParameterField::DeleteLinkChoices() {
    delete itemChoice_;
    itemChoice_ = nullptr;
    delete channelChoice_;
    channelChoice_ = nullptr;
    linkedItem_ = nullptr;
}

void ParameterField::DeleteEnvelopeButton() {
    delete editEnvelope_;
    editEnvelope_ = nullptr;
}

// The value and the Type choice share the top line; an envelope's button or a link's two
// choices take the line below.
void ParameterField::Layout(Size size) {
    // For a size of 201 by 36, right is 200 and middle 100; the top line spans 0 to 17 and the
    // second 18 to 35.
    const int32_t right = size.width - 1;
    const int32_t middle = (size.width - 1) / 2;
    const bool twoLines = editEnvelope_ != nullptr || itemChoice_ != nullptr;
    const int32_t topBottom = twoLines ? (size.height - 1) / 2 : size.height - 1;
    const int32_t bottom = size.height - 1;
    Control* value = numeric_ ? static_cast<Control*>(numeric_) : onOff_;
    if (value) value->SetRect(Box(0, middle, 0, topBottom));
    type_->SetRect(Box(middle, right, 0, topBottom));
    if (editEnvelope_) editEnvelope_->SetRect(Box(0, right, topBottom + 1, bottom));
    if (itemChoice_) itemChoice_->SetRect(Box(0, middle, topBottom + 1, bottom));
    if (channelChoice_) channelChoice_->SetRect(Box(middle, right, topBottom + 1, bottom));
}
