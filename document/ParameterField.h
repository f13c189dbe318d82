#pragma once

#include <cstdint>

#include "document/ValueField.h"

class ChoiceButton;
class LabelButton;
class LayoutItem;
class Parameter;
class UnitDragField;
class UnitField;
enum class ParameterKind : int32_t;

// How a parameter's value shows: a number with its unit, or an on/off button.
enum class ValueDisplay { Numeric, OnOff };

// The editor of one Parameter: its value (a unit field with a drag knob, or an on/off
// button) beside a Type choice of Constant, Envelope or Layout Item. An envelope adds an
// "Edit Envelope" button below, which asks the sheet for the envelope page; a Layout-item
// link adds the item and channel choices below. Values are read-only unless the kind is
// Constant.
class ParameterField : public ValueField {
public:
    explicit ParameterField(Control* sheet);

    int32_t Handle(const Message& message) override;
    // Shows the bound value when it changed since it was last shown (and always after a
    // bind); enabled when bound.
    void Refresh() override;
    // The numeric editor; null in on/off mode.
    Control* FocusControl() override;
    // Writes the shown value into the parameter and reports it.
    virtual void Apply();
    virtual void Layout(Size size);

    // Builds the value editor of that display, dropping the other.
    void SetNumericMode(ValueDisplay display);
    // As the number editors do; nothing in on/off mode.
    void SetUnits(const char* units);
    bool SetDisplayUnit(const char* units);
    void SetDragSteps(double horizontal, double vertical);

    // Null unbinds.
    void Bind(Parameter* parameter);
    // Sets the parts up for the parameter's kind again: after a bind, or when the kind
    // changed. It only shows the parameter: it never changes its link or its value.
    void Rebuild();

    Parameter* BoundParameter() const { return parameter_; }
    ValueDisplay Display() const { return numeric_ ? ValueDisplay::Numeric : ValueDisplay::OnOff; }
    // The item the field last stored into, or found in, the parameter's source.
    LayoutItem* LinkedItem() const { return linkedItem_; }
    UnitDragField* NumericEditor() const { return numeric_; }
    UnitField* Units() const;
    LabelButton* OnOffButton() const { return onOff_; }
    LabelButton* EnvelopeButton() const { return editEnvelope_; }
    ChoiceButton& TypeChoice() const { return *type_; }
    ChoiceButton* ItemChoice() const { return itemChoice_; }
    ChoiceButton* ChannelChoice() const { return channelChoice_; }

private:
    bool HandleNotification(const Message& message);
    void ChangeKind();
    void SeedEnvelope();
    // Links the parameter to the item chosen in the item choice (none for "(none)").
    void LinkItem();
    void OnChannelChosen();
    void OnOffClicked();
    // The value as stored, after a link changed; the on/off button follows its lowest bit.
    void ShowStoredValue();
    void SetValueEditable(bool editable);
    void ShowLinkChoices();
    void SelectLinkedEntries();
    void DeleteLinkChoices();
    void DeleteEnvelopeButton();

    double lastShown_ = -1.0;
    bool needsRefresh_ = true;  // the next refresh shows the value, whatever it is
    Parameter* parameter_ = nullptr;
    LayoutItem* linkedItem_ = nullptr;
    // Children: the control tree owns them while they exist.
    LabelButton* onOff_ = nullptr;
    UnitDragField* numeric_ = nullptr;
    LabelButton* editEnvelope_ = nullptr;
    ChoiceButton* type_;
    ChoiceButton* itemChoice_ = nullptr;
    ChoiceButton* channelChoice_ = nullptr;
};

// What the Type button shows for a kind: "Constant", "Layout Item", "LW Envelope",
// "Equation", "Envelope", or "(none)".
const char* ParameterKindName(ParameterKind kind);
// The on/off state a channel value gives: the lowest bit of its integer part, taken within
// the range of a 32-bit int (0 for a value that is not a number).
bool LowestBitOn(double value);
