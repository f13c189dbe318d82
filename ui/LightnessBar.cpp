#include "ui/LightnessBar.h"

#include "ui/HlsColor.h"
#include "ui/Palette.h"

namespace {

constexpr int32_t kStrip = 6;  // the marks' strips beside the bar, each this wide
constexpr PackedRGB kMark = PackRGB(255, 255, 255);

}  // namespace

LightnessBar::LightnessBar(Control* parent) : Control(parent) {
    SetNoErase(true);
    SetRect({0, 24, 0, 99});
}

int32_t LightnessBar::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    if (message.id != MsgPaint) return count;
    Draw();
    return count + 1;
}

// The bar's rows run from lightness 1 in row 1 down by 1 / (h - 1) a row; the strips are
// cleared and the mark painted in row trunc((1 - L) (h - 2)) + 1. A bar too low for a row
// paints nothing.
void LightnessBar::Draw() {
    const int32_t w = Width() - 1;
    const int32_t h = Height() - 1;
    if (h >= 2) {
        if (!markerOnly_) {
            DrawBorder(LocalBounds(), 1);
            for (int32_t i = 1; i <= h - 1; ++i) {
                const RgbColor rgb = HlsToRgb(hue_, 1 - (i - 1) / static_cast<double>(h - 1), saturation_ / 100.0);
                FillRectRGB({kStrip + 1, w - kStrip - 1, i, i},
                            PackRGB(static_cast<uint8_t>(rgb.red * 255), static_cast<uint8_t>(rgb.green * 255),
                                    static_cast<uint8_t>(rgb.blue * 255)));
            }
        }
        FillRect({1, kStrip, 1, h - 1}, Palette::Background);
        FillRect({w - kStrip, w - 1, 1, h - 1}, Palette::Background);
        const auto m = static_cast<int32_t>((1 - lightness_ / 100.0) * (h - 2)) + 1;
        FillRectRGB({1, kStrip, m, m}, kMark);
        FillRectRGB({w - kStrip, w - 1, m, m}, kMark);
    }
    markerOnly_ = false;
}
