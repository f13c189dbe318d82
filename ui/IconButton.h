#pragma once

#include <cstdint>

#include "ui/ImageRecord.h"
#include "ui/LabelButton.h"

// Where an image sits along one axis of its button.
enum class ImageAlign : int32_t { Start = 0, Centre = 1, End = 2 };

// A label button that also shows an image for its state. The images are not owned and must
// outlive the button.
class IconButton : public LabelButton {
public:
    // Both alignments at the start; no images.
    explicit IconButton(Control* parent);

    // The label button, then the image of the state (the normal one when that is missing).
    // A disabled button without its own disabled image is stippled.
    void Draw() override;

    void SetImages(const ImageRecord* normal, const ImageRecord* pressed, const ImageRecord* disabled,
                   const ImageRecord* disabledPressed);
    void SetImageAlign(ImageAlign horizontal, ImageAlign vertical);

private:
    // The image for the state, or null when the state has none of its own.
    const ImageRecord* StateImage() const;
    void Stipple();

    ImageAlign horizontal_ = ImageAlign::Start;
    ImageAlign vertical_ = ImageAlign::Start;
    const ImageRecord* normal_ = nullptr;
    const ImageRecord* pressed_ = nullptr;
    const ImageRecord* disabled_ = nullptr;
    const ImageRecord* disabledPressed_ = nullptr;
};
