#pragma once

#include <cstdint>

#include "ui/Control.h"

// The colour picker's bar of lightness, from white at the top to black at the bottom, for a
// hue and saturation; white marks in the strips beside it show the lightness picked.
class LightnessBar : public Control {
public:
    explicit LightnessBar(Control* parent);

    int32_t Handle(const Message& message) override;
    virtual void Draw();

    // Hue in degrees; saturation and lightness in percent.
    void SetColor(int32_t hue, int32_t saturation, int32_t lightness) {
        hue_ = hue;
        saturation_ = saturation;
        lightness_ = lightness;
    }
    // The next paint moves only the marks.
    void SetMarkerOnly() { markerOnly_ = true; }

private:
    int32_t hue_ = 0;
    int32_t saturation_ = 0;
    int32_t lightness_ = 0;
    bool markerOnly_ = false;
};
