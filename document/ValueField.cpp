/*
 * Gives value editors their minimum size, their mixed state, their resize layout and their
 * messages to the sheet.
 */
#include "document/ValueField.h"

#include <algorithm>

ValueField::ValueField(Control* sheet) : TreeField(sheet) {
    SetSelectable(false);
    SetMinWidth(kValueFieldMinWidth);
    SetMinHeight(kValueFieldMinHeight);
}

void ValueField::FocusNext() { Send(ParentControl(), {MsgFocusNextRow, PointerArg(this)}); }

void ValueField::SetMixed(bool mixed) {
    mixed_ = mixed;
    Refresh();
}

// The scope operator picks the free function; without it the method would call itself.
void ValueField::SendValueChanged(const void* value) { ::SendValueChanged(*this, value); }

// Edges are inclusive: 80 by 18 gives 0..79 and 0..17.
Rect ValueField::WholeArea(Size size) { return {0, std::max(size.width - 1, 0), 0, std::max(size.height - 1, 0)}; }

bool ValueField::FillOnResize(const Message& message, Control& inner) {
    if (message.id != MsgResized) return false;
    inner.SetRect(WholeArea(*message.ParamAs<const Size>()));
    return true;
}

void SendValueChanged(Control& sender, const void* value) {
    MessageNode::Send(sender.Owner(), {MsgValueChanged, PointerArg(value)});
}
