/*
 * Builds the two small number dialogs from stacked label and field pairs. Each constructor creates
 * its fields as children of the panel and sets units, range and starting value; the accessors read
 * the fields back after the modal run. Handle lets the panel process a message first, then closes
 * on Enter, adding one to the handled count.
 */
#include "scene/pages/OptionDialogs.h"

#include <cmath>
#include <limits>

#include "ui/Message.h"
#include "ui/MessageNode.h"
#include "ui/Palette.h"
#include "ui/TextLabel.h"
#include "ui/UnitDragField.h"
#include "ui/UnitField.h"

namespace {

constexpr int32_t kDialogWidth = 220;
constexpr int32_t kFieldLeft = 5;
constexpr int32_t kFieldRight = 150;
constexpr int32_t kLabelHeight = 14;
constexpr int32_t kFieldHeight = 18;
constexpr int32_t kRowHeight = kLabelHeight + kFieldHeight + 6;

// A label and its field below it, the pair starting at top.
UnitDragField* AddField(Control* panel, const char* label, const char* units, int32_t top) {
    // Rectangles are left, right, top, bottom, with the last pixel included. For top 5 the label
    // covers 5 to 18 and the field 19 to 36, and the next pair starts at 5 + 38 = 43.
    auto* text = new TextLabel(panel, label, Palette::Text);
    text->SetRect({kFieldLeft, kFieldRight, top, top + kLabelHeight - 1});
    auto* field = new UnitDragField(panel, units != nullptr ? units : "");
    field->SetRect({kFieldLeft, kFieldRight, top + kLabelHeight, top + kLabelHeight + kFieldHeight - 1});
    return field;
}

// Enter in one of the fields closes the panel as OK.
bool IsEnterIn(const Message& message, const UnitDragField& field) {
    if (message.id != MsgNotify || static_cast<MessageId>(message.data) != MsgTextEnter) return false;
    const MessageNode* sender = NotificationSender(message);
    // The notification may name the drag field or the unit field inside it, so both are accepted.
    return sender == &field || sender == field.GetUnitField();
}

}  // namespace

StartIndexDialog::StartIndexDialog() : start_(AddField(this, "Starting index", nullptr, 5)) {
    SetTitle("Set Starting Particle Index");
    UnitField& field = *start_->GetUnitField();
    field.SetFlags(field.Flags() | UnitFieldFlags::Integer | UnitFieldFlags::NonNegative);
    field.SetRange(0.0, 4294967295.0);
    field.SetValue(0.0);
    start_->SetDragSteps(0.0, 1.0);
    SetRect({0, kDialogWidth - 1, 0, 5 + kRowHeight + 5});
}

int32_t StartIndexDialog::Handle(const Message& message) {
    const int32_t count = Panel::Handle(message);
    if (!IsEnterIn(message, *start_)) return count;
    Close();
    return count + 1;
}

// The range set in the constructor is exactly that of uint32_t; converting a double outside it
// would be undefined.
uint32_t StartIndexDialog::StartingIndex() const { return static_cast<uint32_t>(start_->GetUnitField()->Value()); }

RandomLimitsDialog::RandomLimitsDialog(const char* units, const char* shown, double minimum, double lower, double upper,
                                       double dragStep)
    : lower_(AddField(this, "Lower limit", units, 5)), upper_(AddField(this, "Upper limit", units, 5 + kRowHeight)) {
    SetTitle("Set Random Value Limits");
    const double highest = std::numeric_limits<double>::max();
    for (UnitDragField* limit : {lower_, upper_}) {
        if (shown != nullptr) limit->GetUnitField()->ChangeDisplayUnits(shown);
        // An infinite minimum becomes the lowest finite double, so both ends of the range are
        // finite. The two fields are not checked against each other: lower may exceed upper, and
        // RandomizeRecords copes with that.
        limit->GetUnitField()->SetRange(std::isinf(minimum) ? -highest : minimum, highest);
        limit->SetDragSteps(0.0, dragStep);
    }
    lower_->GetUnitField()->SetValue(lower);
    upper_->GetUnitField()->SetValue(upper);
    SetRect({0, kDialogWidth - 1, 0, 5 + 2 * kRowHeight + 5});
}

int32_t RandomLimitsDialog::Handle(const Message& message) {
    const int32_t count = Panel::Handle(message);
    if (!IsEnterIn(message, *lower_) && !IsEnterIn(message, *upper_)) return count;
    Close();
    return count + 1;
}

double RandomLimitsDialog::Lower() const { return lower_->GetUnitField()->Value(); }
double RandomLimitsDialog::Upper() const { return upper_->GetUnitField()->Value(); }
