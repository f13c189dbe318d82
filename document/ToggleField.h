#pragma once

#include <cstdint>
#include <optional>

#include "document/ValueField.h"

class LabelButton;

// An on/off button bound to a 16-bit or a byte flag: pressed and "On" for a non-zero flag,
// "Off" for zero, released and "On/Off" while unbound or mixed. A click writes 1 or 0.
class ToggleField : public ValueField {
public:
    explicit ToggleField(Control* sheet);

    int32_t Handle(const Message& message) override;
    void Refresh() override;

    // Each binds one pointer and forgets the other; null unbinds.
    void BindShort(int16_t* flag);
    void BindByte(uint8_t* flag);

    LabelButton& Button() const { return *button_; }

private:
    bool IsBound() const { return short_ != nullptr || byte_ != nullptr; }
    int16_t BoundValue() const;
    void OnClicked();

    LabelButton* button_;  // a child: the control tree owns it
    int16_t* short_ = nullptr;
    uint8_t* byte_ = nullptr;
    std::optional<int16_t> lastShown_;  // none: the next refresh shows the value
};

// The label of an on/off button for a flag.
inline const char* OnOffLabel(bool on) { return on ? "On" : "Off"; }
