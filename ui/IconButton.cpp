/*
 * Paints a label button and then one image over it, picked from four borrowed pointers by the
 * enabled and pressed state. Setters only store values, and each paint works out the image and its
 * place anew.
 */
#include "ui/IconButton.h"

namespace {

// The image's offset along an axis of `extent` pixels.
int32_t AlignedOffset(ImageAlign align, int32_t extent, int32_t imageExtent) {
    switch (align) {
    case ImageAlign::Start: return 2;
    // An extent of 24 and an image of 16 give (24 - 1 - 16 - 3) / 2 + 2 = 4; Start gives 2 and End
    // 6.
    case ImageAlign::Centre: return (extent - 1 - imageExtent - 3) / 2 + 2;
    case ImageAlign::End: return extent - 1 - imageExtent - 1;
    }
    return 2;
}

constexpr PackedRGB kStippleColour = PackRGB(0, 0, 0);

}  // namespace

IconButton::IconButton(Control* parent) : LabelButton(parent) {}

void IconButton::SetImages(const ImageRecord* normal, const ImageRecord* pressed, const ImageRecord* disabled,
                           const ImageRecord* disabledPressed) {
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    disabledPressed_ = disabledPressed;
}

void IconButton::SetImageAlign(ImageAlign horizontal, ImageAlign vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

const ImageRecord* IconButton::StateImage() const {
    if (IsEnabled()) return IsPressed() ? pressed_ : normal_;
    return IsPressed() ? disabledPressed_ : disabled_;
}

void IconButton::Draw() {
    LabelButton::Draw();
    const ImageRecord* own = StateImage();
    const ImageRecord* image = own ? own : normal_;
    if (image) {
        DrawImageRecord(*this, *image, AlignedOffset(horizontal_, Width(), image->width),
                        AlignedOffset(vertical_, Height(), image->height));
    }
    // Tests own, not image: a disabled button showing the normal image as a substitute still needs
    // greying out.
    if (!IsEnabled() && own == nullptr) Stipple();
}

// Every other pixel black, the rows alternating their first column, to grey out an image
// that has no disabled look of its own.
void IconButton::Stipple() {
    const int32_t width = Width();
    const int32_t height = Height();
    // The bounds leave the last row and column unpainted.
    for (int32_t y = 0; y <= height - 2; ++y)
        for (int32_t x = y & 1; x <= width - 2; x += 2) DrawPixel(x, y, kStippleColour);
}
