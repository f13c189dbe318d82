#pragma once

#include <cstdint>

#include "ui/Control.h"
#include "ui/Palette.h"

// The base of boxes that show text: a text colour, and a paint that goes to Paint.
class FrameBox : public Control {
public:
    explicit FrameBox(Control* parent);

    int32_t Handle(const Message& message) override;
    virtual void Paint() = 0;

    int32_t TextColour() const { return textColour_; }
    void SetTextColour(int32_t paletteColour) { textColour_ = paletteColour; }

private:
    int32_t textColour_ = Palette::Text;
};
