#pragma once

#include <cstdint>

#include "engine/Envelope.h"
#include "ui/Control.h"
#include "ui/Palette.h"

// Whether a colour ramp marks the keys of its envelopes.
enum class KeyMarks { Hidden, Shown };

// A colour envelope over a time range as a horizontal strip: the colour in the upper half,
// and in the lower half the colour laid over a grey checkerboard as far as a transparency
// envelope says. With key marks the keys of both envelopes show as ticks in margins above
// and below, the selected key as a blue triangle. The view draws only; its users set what
// it shows and repaint it.
class ColorRampView : public Control {
public:
    // No envelopes, the range 0 .. 5 s.
    ColorRampView(Control* parent, KeyMarks marks);

    int32_t Handle(const Message& message) override;
    virtual void Draw();

    // Not owned. The colour envelope has three channels (red, green, blue) and the
    // transparency envelope one, each in 0 .. 255; either may be null.
    void SetEnvelopes(Envelope* colour, Envelope* transparency) {
        colour_ = colour;
        transparency_ = transparency;
    }
    // Seconds; an empty range shows no key marks.
    void SetRange(double start, double end) {
        start_ = start;
        end_ = end;
    }
    // A key of either envelope, or null.
    void SetSelectedKey(const EnvelopeKey* key) { selected_ = key; }

private:
    PackedRGB ColourAt(double t);
    int32_t TransparencyAt(double t);
    void DrawColumn(int32_t x, int32_t margin);
    void DrawKeyMarks();
    // A mark's column kept off the border: 1 .. width - 2.
    int32_t InnerColumn(double x);
    void DrawColourKey(const EnvelopeKey& key, int32_t w);
    void DrawTransparencyKey(const EnvelopeKey& key, int32_t w, int32_t h);

    Envelope* colour_ = nullptr;
    Envelope* transparency_ = nullptr;
    double start_ = 0.0;
    double end_ = 5.0;
    KeyMarks marks_;
    const EnvelopeKey* selected_ = nullptr;
};
