#include "ui/ColorRampView.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr int32_t kMarkMargin = 5;
constexpr int32_t kDarkGrey = 63;
constexpr int32_t kLightGrey = 189;
constexpr PackedRGB kMarginGrey = PackRGB(127, 127, 127);
constexpr PackedRGB kTickColour = PackRGB(0, 0, 0);
constexpr PackedRGB kSelectedColour = PackRGB(0, 0, 255);

int32_t Channel(double value) { return static_cast<int32_t>(std::clamp(value, 0.0, 255.0)); }

// The colour seen through transparency a over a grey: each channel moves towards the grey.
PackedRGB Blend(PackedRGB colour, int32_t a, int32_t grey) {
    auto mix = [&](int32_t c) { return static_cast<uint8_t>((c * (255 - a) + grey * a) >> 8); };
    return PackRGB(mix(RedOf(colour)), mix(GreenOf(colour)), mix(BlueOf(colour)));
}

}  // namespace

ColorRampView::ColorRampView(Control* parent, KeyMarks marks) : Control(parent), marks_(marks) { SetNoErase(true); }

int32_t ColorRampView::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    if (count != 0 || message.id != MsgPaint) return count;
    Draw();
    return 1;
}

// Channels are clamped into 0 .. 255 before they are packed, so that a value outside the
// range cannot spill into its neighbour.
PackedRGB ColorRampView::ColourAt(double t) {
    if (colour_ == nullptr) return 0;
    assert(colour_->Channels() >= 3);
    colour_->Evaluate(t);
    const std::vector<double>& values = colour_->Current().values;
    return PackRGB(static_cast<uint8_t>(Channel(values[0])), static_cast<uint8_t>(Channel(values[1])),
                   static_cast<uint8_t>(Channel(values[2])));
}

int32_t ColorRampView::TransparencyAt(double t) {
    if (transparency_ == nullptr) return 0;
    return Channel(transparency_->Evaluate(t));
}

void ColorRampView::Draw() {
    DrawBorder(LocalBounds(), 1);
    const int32_t margin = marks_ == KeyMarks::Shown ? kMarkMargin : 0;
    for (int32_t x = 1; x <= Width() - 2; ++x) DrawColumn(x, margin);
    if (marks_ == KeyMarks::Shown) DrawKeyMarks();
}

// The colour strip spans the upper half inside the margin; the lower half holds two bands
// whose dark and light greys swap every g columns. A lower half too small for a period of
// the checkerboard shows no checkerboard.
void ColorRampView::DrawColumn(int32_t x, int32_t margin) {
    const int32_t w = Width();
    const int32_t h = Height();
    const int32_t half = h / 2;
    const int32_t period = half - margin;
    const int32_t g = period / 2;
    const double t = start_ + (x - 1) * (end_ - start_) / w;
    const PackedRGB colour = ColourAt(t);
    const int32_t a = TransparencyAt(t);
    FillRectRGB({x, x, margin, half - 1}, colour);
    if (period <= 0) return;
    PackedRGB upper = colour;
    PackedRGB lower = colour;
    if (a != 0) {
        const bool darkFirst = x % period < g;
        upper = Blend(colour, a, darkFirst ? kDarkGrey : kLightGrey);
        lower = Blend(colour, a, darkFirst ? kLightGrey : kDarkGrey);
    }
    FillRectRGB({x, x, half, half + g - 1}, upper);
    FillRectRGB({x, x, half + g, h - margin - 1}, lower);
}

// Colour keys are placed over W - 2 columns from 1, transparency keys over W from 0. Keys
// at the ends of the range would land on the border: every mark is kept to the inner
// columns, a tick moved in and a triangle's rows cut at the border.
void ColorRampView::DrawKeyMarks() {
    const int32_t w = Width();
    const int32_t h = Height();
    FillRectRGB({1, w - 2, 1, 4}, kMarginGrey);
    FillRectRGB({1, w - 2, h - kMarkMargin, h - 2}, kMarginGrey);
    if (!(end_ - start_ > 0.0)) return;
    SetClipBox({1, w - 2, 1, h - 2});
    if (colour_)
        for (const auto& key : colour_->Keys())
            if (key->time >= start_ && key->time <= end_) DrawColourKey(*key, w);
    if (transparency_)
        for (const auto& key : transparency_->Keys())
            if (key->time >= start_ && key->time <= end_) DrawTransparencyKey(*key, w, h);
    ResetClipBox();
}

int32_t ColorRampView::InnerColumn(double x) { return static_cast<int32_t>(std::clamp(x, 1.0, Width() - 2.0)); }

// A tick in the upper margin, or a triangle pointing down for the selected key.
void ColorRampView::DrawColourKey(const EnvelopeKey& key, int32_t w) {
    const int32_t x = InnerColumn((key.time - start_) * (w - 2) / (end_ - start_) + 1);
    if (&key != selected_) {
        FillRectRGB({x, x, 1, 4}, kTickColour);
        return;
    }
    for (int32_t i = 0; i < 3; ++i) FillRectRGB({x + i - 3, x - i + 3, i + 1, i + 1}, kSelectedColour);
    DrawPixel(x, 4, kSelectedColour);
}

// A tick in the lower margin, or a triangle pointing up for the selected key.
void ColorRampView::DrawTransparencyKey(const EnvelopeKey& key, int32_t w, int32_t h) {
    const int32_t x = InnerColumn((key.time - start_) * w / (end_ - start_));
    if (&key != selected_) {
        FillRectRGB({x, x, h - 5, h - 2}, kTickColour);
        return;
    }
    DrawPixel(x, h - 5, kSelectedColour);
    for (int32_t i = 0; i < 3; ++i) FillRectRGB({x - i - 1, x + i + 1, h + i - 4, h + i - 4}, kSelectedColour);
}
