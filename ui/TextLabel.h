#pragma once

#include <cstdint>
#include <string>

#include "ui/Control.h"

// A line of static text in a palette colour, on the background.
class TextLabel : public Control {
public:
    TextLabel(Control* parent, const char* text, int32_t paletteColour);

    int32_t Handle(const Message& message) override;
    virtual void Draw();

    // Repaints only when the text differs.
    void SetText(const char* text);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    int32_t colour_;
};
