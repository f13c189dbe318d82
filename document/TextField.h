#pragma once

#include <cstdint>

#include "document/ValueField.h"
#include "foundation/String.h"

class TextEdit;

// The editor of a text: typing changes nothing in the item until the text edit loses the
// focus; then an edited text is written once.
class TextField : public ValueField {
public:
    explicit TextField(Control* sheet);

    int32_t Handle(const Message& message) override;
    void Refresh() override;

    // Null unbinds.
    void Bind(String* text);

    TextEdit& Edit() const { return *edit_; }

private:
    void Commit();

    TextEdit* edit_;  // a child: the control tree owns it
    String* bound_ = nullptr;
    bool edited_ = false;
};
