#include "ui/HueSaturationField.h"

#include "ui/HlsColor.h"

namespace {

constexpr PackedRGB kCrossHair = PackRGB(0, 0, 0);

PackedRGB Pack(const RgbColor& rgb) {
    return PackRGB(static_cast<uint8_t>(rgb.red * 255), static_cast<uint8_t>(rgb.green * 255),
                   static_cast<uint8_t>(rgb.blue * 255));
}

}  // namespace

HueSaturationField::HueSaturationField(Control* parent) : Control(parent) {
    SetNoErase(true);
    SetRect({0, 99, 0, 99});
}

int32_t HueSaturationField::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    if (message.id != MsgPaint) return count;
    Draw();
    return count + 1;
}

void HueSaturationField::SetMarker(int32_t x, int32_t y) {
    previous_ = marker_;
    marker_ = {x, y};
    markerOnly_ = true;
    Invalidate();
    RedrawNow();
}

// The gradient starts at hue 0 and full saturation in pixel (1, 1) inside the border and
// steps 359 / (w - 1) degrees a column and 1 / (h - 1) a row.
PackedRGB HueSaturationField::ColorAt(int32_t x, int32_t y) {
    const int32_t w = Width() - 1;
    const int32_t h = Height() - 1;
    if (w < 2 || h < 2) return 0;
    const double hue = (x - 1) * 359.0 / (w - 1);
    const double saturation = 1 - (y - 1) / static_cast<double>(h - 1);
    return Pack(HlsToRgb(hue, 0.5, saturation));
}

// A field too small for a gradient paints nothing.
void HueSaturationField::Draw() {
    const int32_t w = Width() - 1;
    const int32_t h = Height() - 1;
    if (w >= 2 && h >= 2) {
        if (!markerOnly_) DrawGradient(w, h);
        if (previous_.x >= 0) DrawCrossHair(previous_, true, w, h);
        if (marker_.x >= 0) DrawCrossHair(marker_, false, w, h);
    }
    previous_ = {-1, -1};
    markerOnly_ = false;
}

void HueSaturationField::DrawGradient(int32_t w, int32_t h) {
    DrawBorder(LocalBounds(), 1);
    for (int32_t i = 1; i <= h - 1; ++i)
        for (int32_t j = 1; j <= w - 1; ++j) DrawPixel(j, i, ColorAt(j, i));
}

// The arms are 2 and 3 pixels from the centre on each side; a vertical arm needs its column
// inside the border, a horizontal arm its row.
void HueSaturationField::DrawCrossHair(Point at, bool erase, int32_t w, int32_t h) {
    auto paint = [&](int32_t x, int32_t y) { DrawPixel(x, y, erase ? ColorAt(x, y) : kCrossHair); };
    if (at.x > 0 && at.x < w)
        for (int32_t dy : {-3, -2, 2, 3})
            if (at.y + dy >= 0 && at.y + dy <= h - 1) paint(at.x, at.y + dy);
    if (at.y > 0 && at.y < h)
        for (int32_t dx : {-3, -2, 2, 3})
            if (at.x + dx >= 0 && at.x + dx <= w - 1) paint(at.x + dx, at.y);
}
