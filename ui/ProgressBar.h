#pragma once

#include <cstdint>

#include "ui/Control.h"

// A value within a range, shown as a bar filled from the left inside a sunken border.
class ProgressBar : public Control {
public:
    // Value 0, range 0..100.
    explicit ProgressBar(Control* parent);

    int32_t Handle(const Message& message) override;
    virtual void Draw();

    // Limited to the range; repaints when it changed.
    void SetValue(uint32_t value);
    uint32_t Value() const { return value_; }
    // The bounds in either order; the value is limited to them again.
    void SetRange(uint32_t a, uint32_t b);
    uint32_t Minimum() const { return minimum_; }
    uint32_t Maximum() const { return maximum_; }

private:
    PackedRGB fill_ = PackRGB(0x32, 0x33, 0xFF);
    uint32_t value_ = 0;
    uint32_t minimum_ = 0;
    uint32_t maximum_ = 100;
};
