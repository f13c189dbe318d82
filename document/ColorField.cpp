/*
 * Shows the bound colour or envelope pair beside a button, and asks the owner for the colour page
 * when the button is clicked. Binding picks the mode, stores the pointers, creates or deletes the
 * strip and then calls Refresh, which enables the field only when its data is there. In single
 * mode Draw paints the swatch itself; in envelope mode the strip child takes its place. SwatchArea
 * sizes both.
 */
#include "document/ColorField.h"

#include <algorithm>

#include "engine/Envelope.h"
#include "ui/ColorRampView.h"
#include "ui/LabelButton.h"

namespace {

constexpr uint8_t kDarkGrey = 63;
constexpr uint8_t kLightGrey = 189;
constexpr int16_t kSingleStyle = 2;
constexpr int16_t kEnvelopeStyle = 3;

PackedRGB SwatchColour(uint32_t colour, uint8_t grey) {
    const auto t = static_cast<uint8_t>(colour >> 24);
    return PackRGB(SwatchChannel(RedOf(colour), t, grey), SwatchChannel(GreenOf(colour), t, grey),
                   SwatchChannel(BlueOf(colour), t, grey));
}

// The keys' time span of one envelope, joined into [first, last]; false when it has none.
bool JoinKeySpan(const Envelope* envelope, double& first, double& last, bool any) {
    // An envelope without keys leaves the span alone and passes on whether an earlier one had any;
    // first and last count only once that is true.
    if (envelope == nullptr || envelope->Keys().empty()) return any;
    const double a = envelope->Keys().front()->time;
    const double b = envelope->Keys().back()->time;
    // Spans 0 to 2 and 1 to 5 join into 0 to 5.
    first = any ? std::min(first, a) : a;
    last = any ? std::max(last, b) : b;
    return true;
}

}  // namespace

uint8_t SwatchChannel(uint8_t channel, uint8_t transparency, uint8_t grey) {
    // The shift divides by 256, not 255: channel 255 at transparency 0 gives 65025 >> 8 = 254.
    const int32_t mixed = (channel * (255 - transparency) + transparency * grey) >> 8;
    return static_cast<uint8_t>(std::min(mixed, 255));
}

ColorField::ColorField(Control* sheet) : ValueField(sheet), button_(new LabelButton(this)) {
    button_->SetLabel("Edit Color");
    button_->SetStyle(kSingleStyle);
    button_->SetFocusable(true);
}

int32_t ColorField::Handle(const Message& message) {
    const int32_t count = ValueField::Handle(message);
    if (message.id == MsgResized) {
        Layout(*message.ParamAs<const Size>());
        return count + 1;
    }
    if (IsNotificationFrom(message, button_) && message.data == MsgButtonClicked) {
        Post(Owner(), {MsgOpenEditorPage, 2, PointerArg(this)});
        return count + 1;
    }
    return count;
}

void ColorField::BindColour(uint32_t* colour) {
    single_ = true;
    colour_ = colour;
    button_->SetStyle(kSingleStyle);
    // The pointer must be cleared as well, since Refresh and Layout take a non-null strip as one
    // they can use.
    delete strip_;
    strip_ = nullptr;
    Refresh();
}

void ColorField::BindEnvelopes(Envelope* colour, Envelope* transparency) {
    single_ = false;
    colourEnvelope_ = colour;
    transparencyEnvelope_ = transparency;
    button_->SetStyle(kEnvelopeStyle);
    if (strip_ == nullptr) {
        strip_ = new ColorRampView(this, KeyMarks::Hidden);
        // Layout places the strip only on a resize, so a new one needs its rectangle here.
        strip_->SetRect(SwatchArea());
    }
    strip_->SetEnvelopes(colour, transparency);
    Refresh();
}

// The strip needs both envelopes: it draws the colour from one and the checkerboard from
// the other, and the colour page edits them as a pair.
void ColorField::Refresh() {
    const bool bound = single_ ? colour_ != nullptr : colourEnvelope_ != nullptr && transparencyEnvelope_ != nullptr;
    SetEnabled(bound ? 1 : 0);
    if (strip_) UpdateStripRange();
    InvalidateAndRedraw();
}

void ColorField::UpdateStripRange() {
    double first = 0.0;
    double last = 0.0;
    // The first result tells the second call whether to widen the span or start it; with no keys
    // at all the range stays 0 to 0.
    const bool any = JoinKeySpan(colourEnvelope_, first, last, false);
    JoinKeySpan(transparencyEnvelope_, first, last, any);
    strip_->SetRange(first, last);
}

Rect ColorField::SwatchArea() const {
    const Rect bounds = LocalBounds();
    // Ends one short of half the width, where the button starts; the lower bound keeps a tiny
    // field from giving negative edges.
    return {0, std::max((bounds.right) / 2 - 1, 0), 0, std::max(bounds.bottom, 0)};
}

void ColorField::Layout(Size size) {
    const Rect whole = WholeArea(size);
    button_->SetRect({whole.right / 2, whole.right, 0, whole.bottom});
    if (strip_) strip_->SetRect(SwatchArea());
}

void ColorField::Draw() {
    ValueField::Draw();
    if (single_ && ParentGrid()) DrawSwatch();
}

// Four quarters in a checker of the two greys, each mixed with the colour.
void ColorField::DrawSwatch() {
    const Rect area = SwatchArea();
    // Unbound stands for black at transparency 255, where the colour drops out and the greys alone
    // remain.
    const uint32_t colour = colour_ ? *colour_ : 0xFF000000u;
    // Halves round down, so a width of 21 gives two parts of 10 and leaves the odd column
    // unpainted.
    const int32_t halfWidth = area.Width() / 2;
    const int32_t halfHeight = area.Height() / 2;
    const PackedRGB dark = SwatchColour(colour, kDarkGrey);
    const PackedRGB light = SwatchColour(colour, kLightGrey);
    FillRectRGB({0, halfWidth - 1, 0, halfHeight - 1}, dark);
    FillRectRGB({halfWidth, 2 * halfWidth - 1, 0, halfHeight - 1}, light);
    FillRectRGB({0, halfWidth - 1, halfHeight, 2 * halfHeight - 1}, light);
    FillRectRGB({halfWidth, 2 * halfWidth - 1, halfHeight, 2 * halfHeight - 1}, dark);
}
