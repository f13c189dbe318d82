#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/PanelInput.h"
#include "ui/Palette.h"

Slider::Slider(Control* parent) : Control(parent), thumb_(new SliderThumb(this)) {
    thumb_->SetMode(ButtonMode::Toggle);
    thumb_->SetStyle(style_);
    SetFocusable(true);
}

int32_t Slider::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    const auto flags = static_cast<int32_t>(message.param);
    switch (message.id) {
    case MsgPaint: Draw(); return count + 1;
    case MsgMouseButton: OnTrackClick(flags, *message.DataAs<const Point>()); return count + 1;
    case MsgMouseMove: OnDrag(flags, *message.DataAs<const Point>()); return count + 1;
    case MsgNotify:
        if (!IsNotificationFrom(message, thumb_) || message.data != MsgButtonClicked) return count;
        OnThumbPressed();
        return count + 1;
    default: return count;
    }
}

// The scale comes first: placing the thumb uses it.
void Slider::SetRange(int32_t start, int32_t end) {
    start_ = start;
    end_ = end;
    UpdateScale();
    SetPosition(position_);
}

void Slider::SetThumbWidth(int32_t width) {
    thumbWidth_ = width;
    UpdateScale();
    SetPosition(position_);
}

// The thumb's left edge travels over the width less the thumb and the two border pixels.
void Slider::UpdateScale() {
    const double travel = Width() - thumbWidth_ - 2;
    scale_ = end_ > start_ && travel > 0 ? travel / (static_cast<double>(end_) - start_) : 0.0;
}

int32_t Slider::PositionAt(double pixels) const {
    if (scale_ <= 0.0) return position_;
    return start_ + static_cast<int32_t>(std::lround(pixels / scale_));
}

// The thumb is a child, so it is placed in the slider's own coordinates: inside the track's
// top border, down to the slider's last row less one. Where the slider sits in its parent
// does not matter.
void Slider::SetPosition(int32_t position) {
    position_ = std::max(std::min(position, end_), start_);
    const auto x = static_cast<int32_t>(std::lround((static_cast<double>(position_) - start_) * scale_));
    thumb_->SetRect({x + 1, x + thumbWidth_, 1, Height() - 1});
}

void Slider::ReportPosition() {
    Send(ParentControl(), {MsgSliderMoved, position_});
    Invalidate();
    RequestRedraw();
}

void Slider::OnTrackClick(int32_t flags, Point point) {
    if ((flags & kMousePress) == 0) {
        ReleaseCapture();
        dragging_ = false;
        return;
    }
    anchor_ = std::min(point.x, Width() - thumbWidth_ - 2);
    SetPosition(PositionAt(anchor_));
    ReportPosition();
}

void Slider::OnThumbPressed() {
    anchor_ = thumb_->GrabPoint().x;
    grabPosition_ = position_;
    dragging_ = true;
    SetCapture();
    thumb_->SetPressed(false);
    SetFocus();
}

// The thumb is placed from the whole offset to the grab point, so rounding never adds up
// over many small moves.
void Slider::OnDrag(int32_t, Point point) {
    if (!dragging_) return;
    const int32_t before = position_;
    SetPosition(scale_ > 0.0 ? grabPosition_ + static_cast<int32_t>(std::lround((point.x - anchor_) / scale_))
                             : position_);
    if (position_ != before) ReportPosition();
}

bool Slider::OnKeyDown(int32_t key) {
    if (key != kKeyLeft && key != kKeyRight) return false;
    SetPosition(position_ + (key == kKeyLeft ? -1 : 1));
    ReportPosition();
    return true;
}

// The track and its sunken border reach one pixel past the slider's right and bottom edges.
void Slider::Draw() {
    thumb_->SetStyle(style_);
    const Rect track{0, Width(), 0, Height()};
    FillRect(track, Palette::SliderTrack);
    DrawBorder(track, 1);
}
