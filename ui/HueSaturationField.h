#pragma once

#include <cstdint>

#include "ui/Control.h"
#include "ui/Palette.h"

// The colour picker's square of hue (left to right) against saturation (top to bottom) at
// half lightness, with a black cross-hair at the picked point. Moving the cross-hair repaints
// only the cross-hair: the old one is painted back with the gradient's colours.
class HueSaturationField : public Control {
public:
    explicit HueSaturationField(Control* parent);

    int32_t Handle(const Message& message) override;
    virtual void Draw();

    // In the field's coordinates; the field repaints the cross-hair at once.
    void SetMarker(int32_t x, int32_t y);
    Point Marker() const { return marker_; }
    // The gradient's colour at a pixel of the field; black for a field too small for one.
    PackedRGB ColorAt(int32_t x, int32_t y);
    // The next paint draws the whole field again.
    void ClearMarkerOnly() { markerOnly_ = false; }

private:
    void DrawGradient(int32_t w, int32_t h);
    // The eight pixels of a cross-hair at (x, y) that lie in the field: the gradient's
    // colours, or black.
    void DrawCrossHair(Point at, bool erase, int32_t w, int32_t h);

    Point marker_{-1, -1};
    Point previous_{-1, -1};
    bool markerOnly_ = false;
};
