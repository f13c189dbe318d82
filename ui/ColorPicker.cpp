/*
 * Keeps one colour both as red, green and blue bytes and as whole-number hue, lightness and
 * saturation, and shows it in number fields, a hue-saturation square and a lightness bar. Input
 * arrives through Handle as field notifications, toggle clicks or mouse drags; the form that was
 * edited is the source and the other is derived from it, after which the controls are updated and
 * the owner is notified. The mode decides only which form the three fields show and edit. SetColor
 * and SetAlpha update the display without notifying.
 */
#include "ui/ColorPicker.h"

#include <algorithm>

#include "ui/HlsColor.h"

namespace {

constexpr int32_t kFieldColumn = 66;   // the fields' columns from the right edge
constexpr int32_t kLabelColumn = 78;   // the labels' and the HLS toggle's
constexpr int32_t kRowPitch = 20;
constexpr int32_t kRowHeight = 19;
constexpr int32_t kSmallestSquare = 3;  // below this the square and the bar have no inside

// Truncates: 1.0 gives 255 and 0.5 gives 127. The fraction must lie in 0 to 1, since nothing is
// clamped here.
int32_t Byte(double fraction) { return static_cast<int32_t>(fraction * 255); }

}  // namespace

ColorPicker::ColorPicker(Control* parent, AlphaField alpha)
    : Control(parent),
      withAlpha_(alpha),
      fields_{MakeField(359), MakeField(100), MakeField(100)},
      square_(new HueSaturationField(this)),
      bar_(new LightnessBar(this)),
      hlsButton_(MakeToggle("HLS")),
      rgbButton_(MakeToggle("RGB")),
      labels_{new TextLabel(this, "H", Palette::Text), new TextLabel(this, "L", Palette::Text),
              new TextLabel(this, "S", Palette::Text)} {
    SetNoErase(true);
    // Without the alpha field the other methods test its pointer before they use it.
    if (withAlpha_ == AlphaField::Present) {
        alphaField_ = MakeField(255);
        alphaLabel_ = new TextLabel(this, "A", Palette::Text);
    }
    // Comes last because it sets the toggles, ranges, labels and values of children that must
    // exist by now.
    SetHlsMode();
}

// Whole, non-negative numbers clamped to 0 .. maximum, stepped by the knob's vertical drag.
UnitDragField* ColorPicker::MakeField(int32_t maximum) {
    auto* field = new UnitDragField(this, "");
    UnitField* numbers = field->GetUnitField();
    numbers->SetFlags(UnitFieldFlags::Integer | UnitFieldFlags::NonNegative | UnitFieldFlags::ClampMinimum |
                      UnitFieldFlags::ClampMaximum);
    numbers->SetRange(0, maximum);
    numbers->SetValue(0);
    field->SetDragSteps(0, 1);
    field->GetKnob()->SetType(KnobType::UpDown);
    return field;
}

LabelButton* ColorPicker::MakeToggle(const char* label) {
    auto* button = new LabelButton(this);
    button->SetMode(ButtonMode::Toggle);
    button->SetStyle(1);
    button->SetLabel(label);
    return button;
}

int32_t ColorPicker::Handle(const Message& message) {
    // The base class sees each message first, and the messages handled here add to its count.
    const int32_t count = Control::Handle(message);
    switch (message.id) {
    case MsgPrimaryPress: OnPress(*message.DataAs<const Point>()); return count + 1;
    case MsgPrimaryRelease: ReleaseCaptureHandler(); return count + 1;
    case MsgMouseMove: OnDrag(*message.DataAs<const Point>()); return count + 1;
    case MsgResized: Layout(*message.ParamAs<const Size>()); return count + 1;
    case MsgNotify: return count + HandleNotification(message);
    default: return count;
    }
}

int32_t ColorPicker::HandleNotification(const Message& message) {
    const MessageNode* sender = NotificationSender(message);
    if (message.data == MsgUnitValueChanged) {
        const int32_t index = FieldIndexOf(sender);
        // A value change from a control that is not one of the fields stays unhandled.
        if (index < 0) return 0;
        TakeFieldValue(index);
        return 1;
    }
    if (message.data != MsgButtonClicked) return 0;
    // Each mode setter sets the pressed state of both toggles, so a click on the one that is
    // already down cannot leave both up.
    if (sender == hlsButton_) SetHlsMode();
    else if (sender == rgbButton_) SetRgbMode();
    else return 0;
    return 1;
}

// A change comes from a drag field itself (its knob) or from the unit field inside it.
int32_t ColorPicker::FieldIndexOf(const MessageNode* sender) const {
    // Index 3 stands for the alpha field throughout; 0 to 2 are the colour fields from top to
    // bottom.
    for (int32_t i = 0; i < 4; ++i) {
        const UnitDragField* field = i < 3 ? fields_[i] : alphaField_;
        if (field && (sender == field || sender == field->GetUnitField())) return i;
    }
    return -1;
}

void ColorPicker::TakeFieldValue(int32_t index) {
    const UnitDragField* field = index < 3 ? fields_[index] : alphaField_;
    const auto value = static_cast<int32_t>(field->GetUnitField()->Value());
    // Alpha takes no part in the colour conversion, so the bar and the square need no update.
    if (index == 3) {
        alpha_ = value;
        NotifyChange();
        return;
    }
    const bool rgb = mode_ == ColorMode::Rgb;
    // The field order in HLS mode is hue, lightness, saturation, as the labels show; the rest of
    // the code relies on 1 being lightness and 2 saturation.
    int32_t* const targets[3] = {rgb ? &red_ : &hue_, rgb ? &green_ : &lightness_, rgb ? &blue_ : &saturation_};
    *targets[index] = value;
    ApplyFieldValues();
}

void ColorPicker::ApplyFieldValues() {
    // Only the form that was not edited is recomputed, so rounding never alters the number just
    // entered. The fields show the edited form in either mode and therefore need no refresh.
    if (mode_ == ColorMode::Rgb) FromRgb();
    else FromHls(lightness_ / 100.0, saturation_ / 100.0);
    RepaintBar();
    MoveCrossHair();
    NotifyChange();
}

// H, S and L from the channels, truncated.
void ColorPicker::FromRgb() {
    const HlsColor hls = RgbToHls(red_ / 255.0, green_ / 255.0, blue_ / 255.0);
    // Truncation loses precision: a hue of 30.1 is kept as 30 and a saturation of 0.999 as 99.
    // Converting back need not give the same bytes, so the channels set by the caller are left as
    // they are.
    hue_ = static_cast<int32_t>(hls.hue);
    saturation_ = static_cast<int32_t>(hls.saturation * 100);
    lightness_ = static_cast<int32_t>(hls.lightness * 100);
}

// The channels from the hue and the given lightness and saturation (fractions).
void ColorPicker::FromHls(double lightness, double saturation) {
    // The hue comes from the whole-degree member, while lightness and saturation may be finer than
    // the stored percentages.
    const RgbColor rgb = HlsToRgb(hue_, lightness, saturation);
    red_ = Byte(rgb.red);
    green_ = Byte(rgb.green);
    blue_ = Byte(rgb.blue);
}

void ColorPicker::SetColor(PackedRGB color) {
    red_ = RedOf(color);
    green_ = GreenOf(color);
    blue_ = BlueOf(color);
    FromRgb();
    ShowFields();
    bar_->SetColor(hue_, saturation_, lightness_);
    bar_->Invalidate();
    bar_->RedrawNow();
    MoveCrossHair();
    square_->ClearMarkerOnly();
}

void ColorPicker::SetAlpha(int32_t alpha) {
    // Stored even when there is no field to show it. The value is not clamped here, only in what
    // the field displays.
    alpha_ = alpha;
    if (alphaField_) Show(3, alpha);
}

void ColorPicker::SetHlsMode() {
    // Set before ShowFields, which reads the mode to choose the values.
    mode_ = ColorMode::Hls;
    hlsButton_->SetPressed(true);
    rgbButton_->SetPressed(false);
    SetRangesAndLabels({359, 100, 100}, {"H", "L", "S"});
    ShowFields();
}

void ColorPicker::SetRgbMode() {
    mode_ = ColorMode::Rgb;
    rgbButton_->SetPressed(true);
    hlsButton_->SetPressed(false);
    // The ranges must change before the values are shown, because a field clamps to its range:
    // with the HLS maximum of 100 still in place, a green of 200 would show as 100.
    SetRangesAndLabels({255, 255, 255}, {"R", "G", "B"});
    ShowFields();
}

void ColorPicker::SetRangesAndLabels(const int32_t (&maxima)[3], const char* const (&names)[3]) {
    for (int32_t i = 0; i < 3; ++i) {
        fields_[i]->GetUnitField()->SetRange(0, maxima[i]);
        labels_[i]->SetText(names[i]);
    }
}

void ColorPicker::ShowFields() {
    const bool rgb = mode_ == ColorMode::Rgb;
    Show(0, rgb ? red_ : hue_);
    Show(1, rgb ? green_ : lightness_);
    Show(2, rgb ? blue_ : saturation_);
}

// The field clamps what it shows to its range (a hue of 360 shows as 359).
void ColorPicker::Show(int32_t index, int32_t value) {
    // Index 3 needs the alpha field to exist; SetAlpha checks this before calling.
    UnitField* field = (index < 3 ? fields_[index] : alphaField_)->GetUnitField();
    field->SetValue(value);
    field->Invalidate();
    field->RequestRedraw();
}

void ColorPicker::RepaintBar() {
    bar_->SetColor(hue_, saturation_, lightness_);
    bar_->Invalidate();
    bar_->RequestRedraw();
}

void ColorPicker::MoveCrossHair() {
    const Rect area = square_->GetRect();
    const int32_t w = area.right - area.left;
    const int32_t h = area.bottom - area.top;
    // Here w and h are the offsets of the last column and row. In a square 101 pixels wide w is
    // 100, so hue 180 puts the marker at 50; saturation 100 is the top row and 0 the bottom one.
    // Multiplying first keeps the integer division from dropping everything.
    square_->SetMarker(w * hue_ / 360, h * (100 - saturation_) / 100);
}

void ColorPicker::OnPress(Point point) {
    // A press outside both areas leaves no drag, so later mouse moves change nothing.
    drag_ = Drag::None;
    if (!bar_->IsHidden() && bar_->GetRect().Contains(point)) {
        // The capture keeps the moves coming when the pointer leaves the bar; the pick methods
        // clamp such points.
        SetCapture();
        drag_ = Drag::Lightness;
        PickLightness(point.y, false);
    } else if (!square_->IsHidden() && square_->GetRect().Contains(point)) {
        SetCapture();
        drag_ = Drag::HueSaturation;
        PickHueSaturation(point.x, point.y);
    }
}

void ColorPicker::ReleaseCaptureHandler() {
    ReleaseCapture();
    drag_ = Drag::None;
}

void ColorPicker::OnDrag(Point point) {
    // Moves also arrive with no drag under way; neither branch takes them.
    if (drag_ == Drag::Lightness) PickLightness(point.y, true);
    else if (drag_ == Drag::HueSaturation) PickHueSaturation(point.x, point.y);
}

// The bar's rows, both edges counted, run from lightness 1 at the top towards 0.
void ColorPicker::PickLightness(int32_t y, bool markerOnly) {
    const Rect bar = bar_->GetRect();
    // The height counts both edges, so in a bar of 100 rows the last one gives 99 / 100 and a
    // lightness of 0.01. Black is reached by dragging below the bar, where the fraction is clamped
    // to 1.
    const double fraction = std::clamp((y - bar.top) / static_cast<double>(bar.Height()), 0.0, 1.0);
    const double lightness = 1 - fraction;
    lightness_ = static_cast<int32_t>(lightness * 100);
    // Uses the exact fraction instead of the truncated percentage, so the channels can change in
    // finer steps than the lightness field.
    FromHls(lightness, saturation_ / 100.0);
    // A new lightness can change all three channels, but in HLS mode only the lightness field. Hue
    // and saturation stay, so the cross hair does too.
    if (mode_ == ColorMode::Rgb) ShowFields();
    else Show(1, lightness_);
    if (markerOnly) bar_->SetMarkerOnly();
    RepaintBar();
    NotifyChange();
}

// The point is held to the square; its columns give the hue over 360 degrees and its rows
// the saturation from 1 at the top.
void ColorPicker::PickHueSaturation(int32_t x, int32_t y) {
    const Rect area = square_->GetRect();
    // The clamp ends at the last column, one less than the width, so the hue stays below 360: in a
    // square 100 pixels wide, column 99 gives 356.4, stored as 356.
    const int32_t px = std::clamp(x - area.left, 0, area.right - area.left);
    const int32_t py = std::clamp(y - area.top, 0, area.bottom - area.top);
    // The marker takes the picked pixel itself; MoveCrossHair would work it out from the truncated
    // hue and saturation and could land beside the pointer.
    square_->SetMarker(px, py);
    const double hue = px / static_cast<double>(area.Width()) * 360;
    const double saturation = 1 - py / static_cast<double>(area.Height());
    hue_ = static_cast<int32_t>(hue);
    saturation_ = static_cast<int32_t>(saturation * 100);
    // Converts directly instead of through FromHls, which would use the hue already cut to whole
    // degrees.
    const RgbColor rgb = HlsToRgb(hue, lightness_ / 100.0, saturation);
    red_ = Byte(rgb.red);
    green_ = Byte(rgb.green);
    blue_ = Byte(rgb.blue);
    if (mode_ == ColorMode::Rgb) {
        ShowFields();
    } else {
        Show(0, hue_);
        Show(2, saturation_);
    }
    RepaintBar();
    NotifyChange();
}

// Rows of 19 px every 20 along the right edge: the three fields, the toggles, the alpha.
// The square takes v = min(h, (4w - 360) / 5) and the bar a quarter of that beside it.
void ColorPicker::Layout(Size size) {
    const int32_t w = size.width;
    auto row = [](int32_t i) { return i * kRowPitch; };
    for (int32_t i = 0; i < 3; ++i) {
        // Labels, fields and toggles are placed from the right edge, so they keep their sizes when
        // the width changes and the square takes up the difference.
        labels_[i]->SetRect({w - kLabelColumn, w - 68, row(i), row(i) + kRowHeight - 1});
        fields_[i]->SetRect({w - kFieldColumn, w - 1, row(i), row(i) + kRowHeight - 1});
    }
    hlsButton_->SetRect({w - kLabelColumn, w - 40, row(3), row(3) + kRowHeight - 1});
    rgbButton_->SetRect({w - 39, w - 1, row(3), row(3) + kRowHeight - 1});
    if (alphaField_) {
        alphaLabel_->SetRect({w - kLabelColumn, w - 68, row(4), row(4) + kRowHeight - 1});
        alphaField_->SetRect({w - kFieldColumn, w - 1, row(4), row(4) + kRowHeight - 1});
    }
    // For a size of 300 by 200 this is min(200, 840 / 5) = 168. The bar then spans columns 172 to
    // 213, clear of the labels, which start at 222.
    const int32_t v = std::min(size.height, (4 * w - 360) / 5);
    const bool fits = v >= kSmallestSquare;
    square_->SetHidden(!fits);
    bar_->SetHidden(!fits);
    // The old rectangles stay in place while the two are hidden, so OnPress checks IsHidden before
    // it tests a point against them.
    if (!fits) return;
    square_->SetRect({0, v - 1, 0, v - 1});
    bar_->SetRect({v + 4, v + v / 4 + 3, 0, v - 1});
}
