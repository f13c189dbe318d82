#pragma once

#include <cstdint>

#include "ui/TreeField.h"

// The editor in the value column of a property row: it wraps toolkit controls, is bound to
// a value of the edited item by pointer, shows it, and writes it back when the user changes
// it. After every write it sends MsgValueChanged with the value's address to its owner, the
// sheet, which turns the address into an item update.
//
// A field is built with the sheet as parent and owner; it starts hidden (its row places it
// in the grid), takes no focus itself and cannot be selected.
class ValueField : public TreeField {
public:
    explicit ValueField(Control* sheet);

    // Shows the bound value again; the base shows nothing.
    virtual void Refresh() {}
    // The inner control that takes the keyboard focus; null when the field has none.
    virtual Control* FocusControl() { return nullptr; }

    // Asks the sheet to move the focus to the next row's editor (Enter in the field's text).
    void FocusNext();
    // Set while the records an option sheet edits disagree on the value; refreshes.
    void SetMixed(bool mixed);
    bool IsMixed() const { return mixed_; }

protected:
    // MsgValueChanged to the owner, at once.
    void SendValueChanged(const void* value);
    // The whole field in its own coordinates for an inner control; negative extents become 0.
    static Rect WholeArea(Size size);
    // Lays out the field's one inner control over the whole field on a resize; whether the
    // message was one.
    static bool FillOnResize(const Message& message, Control& inner);
    // Marks an inner control dirty and asks for its repaint.
    static void Repaint(Control& control) {
        control.Invalidate();
        control.RequestRedraw();
    }

private:
    bool mixed_ = false;
};

// Every editor is at least this large.
inline constexpr int32_t kValueFieldMinWidth = 80;
inline constexpr int32_t kValueFieldMinHeight = 18;

// MsgValueChanged from `sender` to its owner, at once: how rows and editors report a write.
void SendValueChanged(Control& sender, const void* value);
