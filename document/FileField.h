#pragma once

#include <cstdint>
#include <string>

#include "document/ValueField.h"
#include "foundation/String.h"

class LabelButton;
class TextEdit;

// The editor of a file name: a "File..." button that asks the host for a file and a text
// edit that shows the name (its end, where the file's own name is) and takes a typed one.
// A typed name is written when the text edit loses the focus.
class FileField : public ValueField {
public:
    explicit FileField(Control* sheet);

    int32_t Handle(const Message& message) override;
    void Refresh() override;

    // Null unbinds.
    void Bind(String* fileName);
    // The file request's pattern, at most 259 characters; null means empty.
    void SetPattern(const char* pattern);
    const std::string& Pattern() const { return pattern_; }

    LabelButton& Button() const { return *button_; }
    TextEdit& Edit() const { return *edit_; }

private:
    void Layout(Size size);
    void Commit();
    void RequestFile();
    void Store(const String& fileName);

    LabelButton* button_;  // children: the control tree owns them
    TextEdit* edit_;
    String* bound_ = nullptr;
    bool edited_ = false;
    std::string pattern_ = "*.*";
};
