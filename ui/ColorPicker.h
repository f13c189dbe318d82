#pragma once

#include <cstdint>

#include "ui/Control.h"
#include "ui/HueSaturationField.h"
#include "ui/LabelButton.h"
#include "ui/LightnessBar.h"
#include "ui/Palette.h"
#include "ui/TextLabel.h"
#include "ui/UnitDragField.h"

// Whether a colour picker also edits an alpha value.
enum class AlphaField { Absent, Present };

// The model the picker's three fields edit.
enum class ColorMode : int32_t { Hls = 1, Rgb = 2 };

// Chooses one colour, and optionally its alpha: three numeric fields for hue, lightness and
// saturation or for red, green and blue, a square of hue against saturation with a
// cross-hair, a bar of lightness for the current hue and saturation, the toggles "HLS" and
// "RGB" between the two models, and an alpha field. Every change the user makes is sent at
// once to the owner as MsgColorChanged; the owner then reads the values. Setting the colour
// from the program reports nothing.
//
// The hues are the picker's own (red 120, green 240, blue 0 or 360, see HlsColor.h).
class ColorPicker : public Control {
public:
    // HLS mode, every value 0.
    ColorPicker(Control* parent, AlphaField alpha);

    // Presses and drags in the square and the bar, the fields' and the toggles' changes.
    int32_t Handle(const Message& message) override;

    virtual void OnPress(Point point);
    // The drag ends with the release: later moves change nothing.
    virtual void ReleaseCaptureHandler();
    virtual void OnDrag(Point point);
    // Fields and toggles along the right edge; the square and the bar fill the height at the
    // left, as wide as the width leaves. A picker too small for a square of 3 px hides it.
    virtual void Layout(Size size);

    // 0x00BBGGRR.
    void SetColor(PackedRGB color);
    void SetAlpha(int32_t alpha);
    void SetHlsMode();
    void SetRgbMode();
    ColorMode Mode() const { return mode_; }

    // Hue in degrees (0 .. 360), saturation and lightness in percent, channels and alpha
    // in 0 .. 255.
    int32_t Hue() const { return hue_; }
    int32_t Saturation() const { return saturation_; }
    int32_t Lightness() const { return lightness_; }
    int32_t Red() const { return red_; }
    int32_t Green() const { return green_; }
    int32_t Blue() const { return blue_; }
    int32_t Alpha() const { return alpha_; }

    UnitDragField* FieldAt(int32_t index) const { return fields_[index]; }
    UnitDragField* AlphaFieldControl() const { return alphaField_; }
    TextLabel* LabelAt(int32_t index) const { return labels_[index]; }
    HueSaturationField* Square() const { return square_; }
    LightnessBar* Bar() const { return bar_; }
    LabelButton* HlsButton() const { return hlsButton_; }
    LabelButton* RgbButton() const { return rgbButton_; }

private:
    enum class Drag { None, HueSaturation, Lightness };

    UnitDragField* MakeField(int32_t maximum);
    LabelButton* MakeToggle(const char* label);
    int32_t HandleNotification(const Message& message);
    // The field (0 .. 2, 3 the alpha field) that sent a change, or -1.
    int32_t FieldIndexOf(const MessageNode* sender) const;
    void TakeFieldValue(int32_t index);
    void ApplyFieldValues();
    void SetRangesAndLabels(const int32_t (&maxima)[3], const char* const (&names)[3]);
    void ShowFields();
    void Show(int32_t index, int32_t value);
    void FromRgb();
    void FromHls(double lightness, double saturation);
    void PickLightness(int32_t y, bool markerOnly);
    void PickHueSaturation(int32_t x, int32_t y);
    void MoveCrossHair();
    void RepaintBar();
    void NotifyChange() { Send(Owner(), Notification(this, MsgColorChanged)); }

    AlphaField withAlpha_;
    Drag drag_ = Drag::None;
    int32_t hue_ = 0;
    int32_t saturation_ = 0;
    int32_t lightness_ = 0;
    int32_t red_ = 0;
    int32_t green_ = 0;
    int32_t blue_ = 0;
    int32_t alpha_ = 0;
    // Children: the control tree owns them.
    UnitDragField* fields_[3];
    UnitDragField* alphaField_ = nullptr;
    HueSaturationField* square_;
    LightnessBar* bar_;
    LabelButton* hlsButton_;
    LabelButton* rgbButton_;
    ColorMode mode_ = ColorMode::Hls;
    TextLabel* labels_[3];
    TextLabel* alphaLabel_ = nullptr;
};
