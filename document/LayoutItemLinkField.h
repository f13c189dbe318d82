#pragma once

#include <array>
#include <cstdint>

#include "document/ValueField.h"

class ChoiceButton;
class ParameterField;

// The choice that links the three components of a vector to one Layout item at once, each
// to its own channel of it ("(none)" makes them constants again). It stands in for a
// vector row's summary until the user picks an entry.
class LayoutItemLinkField : public ValueField {
public:
    explicit LayoutItemLinkField(Control* sheet);

    int32_t Handle(const Message& message) override;
    // Enabled when bound.
    void Refresh() override;
    virtual void Layout(Size size);
    // Links or unlinks the components for the current entry.
    virtual void Apply();

    // The editors of X, Y and Z and the channel each follows.
    void SetComponents(const std::array<ParameterField*, 3>& editors, const std::array<int32_t, 3>& channels);
    // With a pointer: "(none)" and every Layout item name, nothing chosen yet. Null unbinds.
    void Bind(int32_t* result);
    // Whether the user picked an entry since the last ClearPicked.
    bool Picked() const { return picked_; }
    void ClearPicked() { picked_ = false; }

    ChoiceButton& Button() const { return *button_; }

private:
    void OnChosen();
    void Unlink();
    void LinkTo(const char* itemName);

    std::array<ParameterField*, 3> components_{};
    std::array<int32_t, 3> channels_{0, 1, 2};
    bool picked_ = false;
    int32_t* bound_ = nullptr;
    int32_t current_ = -1;
    ChoiceButton* button_;  // a child: the control tree owns it
};
