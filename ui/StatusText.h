#pragma once

#include <string>

#include "ui/FrameBox.h"

// The status pane's line of text, in the box's text colour (dimmed when disabled).
class StatusText : public FrameBox {
public:
    // Sized to the text.
    StatusText(Control* parent, const char* text);

    void Paint() override { Draw(); }
    virtual void Draw();

    // Stores the text, sizes the box to its width and 10 pixels, and repaints.
    void SetText(const char* text);
    // Stores the text and repaints, keeping the size: for a box its owner has sized.
    void AssignText(const char* text);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};
