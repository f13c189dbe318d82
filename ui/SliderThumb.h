#pragma once

#include "ui/LabelButton.h"

// The thumb of a slider: a label button that remembers where it was grabbed, in the
// slider's coordinates.
class SliderThumb : public LabelButton {
public:
    explicit SliderThumb(Control* parent);

    void OnPress(int32_t flags, Point point) override;
    void OnRelease(int32_t flags, Point point) override;

    // (-1, -1) while not grabbed.
    Point GrabPoint() const { return grab_; }

private:
    Point grab_{-1, -1};
};
