#pragma once

#include <cstdint>

#include "ui/IconButton.h"

// A small image button of an envelope editor that is dragged rather than clicked: while it
// is held, every mouse move sends MsgEnvelopeHandleDrag at once to its parent, with the
// motion since the last point (x to the right, y downwards). The editor pans or zooms by it.
class EnvelopeHandle : public IconButton {
public:
    // Style 4, the image centred.
    explicit EnvelopeHandle(Control* parent);

    void OnPress(int32_t flags, Point point) override;
    void OnTrack(int32_t flags, Point point) override;

private:
    Point last_{};
};
