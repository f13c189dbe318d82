/*
 * Turns mouse, key and timer messages into clicks and repeat ticks. A press takes the capture and
 * may start the repeat timer, which runs until the release. A toggle clicks on the press, while a
 * momentary button clicks on a release inside its bounds. The held flag ties press, tracking and
 * release together.
 */
#include "ui/PushButton.h"

#include "ui/Palette.h"

namespace {

constexpr int32_t kKeySpace = 32;

}  // namespace

PushButton::PushButton(Control* parent) : Control(parent) {}

int32_t PushButton::Handle(const Message& message) {
    int32_t count = Control::Handle(message);
    const auto flags = static_cast<int32_t>(message.param);
    switch (message.id) {
    case MsgPaint: Draw(); return count + 1;
    case MsgPrimaryPress: OnPress(flags, *message.DataAs<const Point>()); return count + 1;
    case MsgPrimaryRelease: OnRelease(flags, *message.DataAs<const Point>()); return count + 1;
    case MsgMouseMove: OnTrack(flags, *message.DataAs<const Point>()); return count + 1;
    case MsgTimer: OnTimer(static_cast<uint32_t>(message.param)); return count + 1;
    default: return count;
    }
}

void PushButton::OnPress(int32_t, Point) {
    held_ = true;
    if (mode_ == ButtonMode::Momentary) {
        pressed_ = true;
        if (notifyOnPress_) NotifyClicked();
    } else {
        pressed_ = !pressed_;
        NotifyClicked();
    }
    SetCapture();
    Repaint();
    // Any earlier timer must go before a new one starts, because timer_ can remember only one id.
    StopRepeat();
    if (repeatDelay_ >= 0) timer_ = StartTimer(static_cast<uint32_t>(repeatDelay_));
}

void PushButton::OnRelease(int32_t, Point point) {
    // Stopped ahead of the held check, so a release ends the repeat even when Space has already
    // cleared held_.
    StopRepeat();
    if (!held_) return;
    ReleaseCapture();
    held_ = false;
    if (mode_ != ButtonMode::Momentary) return;
    // Cleared before notifying, so a click made by the release carries 0, while one made on the
    // press carries 1.
    pressed_ = false;
    if (ContainsPoint(point)) NotifyClicked();
    Repaint();
}

void PushButton::OnTrack(int32_t, Point point) {
    // A toggle settled its state on the press. A held momentary button follows the mouse, looking
    // released outside and pressed again inside, without sending clicks.
    if (mode_ != ButtonMode::Momentary || !held_) return;
    SetPressed(ContainsPoint(point));
}

// The delay timer gives way to the interval timer at its first tick.
void PushButton::OnTimer(uint32_t id) {
    // Zero means that no timer runs; ticks with another id, such as those of a stopped timer, are
    // dropped.
    if (id == 0 || id != timer_) return;
    if (!repeating_) {
        repeating_ = true;
        StopTimer(timer_);
        // With SetRepeat(400, 50) the first tick comes after 400 ms and the next ones 50 ms apart.
        // A negative interval leaves timer_ at 0, so this tick is the last.
        timer_ = repeatInterval_ >= 0 ? StartTimer(static_cast<uint32_t>(repeatInterval_)) : 0;
    }
    Send(this, {MsgButtonRepeat});
    NotifyOwner(MsgButtonRepeat);
}

bool PushButton::OnKeyDown(int32_t key) {
    if (key != kKeySpace) return Control::OnKeyDown(key);
    held_ = false;
    // A momentary button clicked by key is pressed and released at once.
    pressed_ = mode_ == ButtonMode::Toggle && !pressed_;
    Repaint();
    NotifyClicked();
    return true;
}

void PushButton::SetRepeat(int16_t delayMs, int16_t intervalMs) {
    repeatDelay_ = delayMs;
    repeatInterval_ = intervalMs;
}

void PushButton::SetPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    Repaint();
}

void PushButton::NotifyClicked() {
    Send(this, {MsgButtonClicked, pressed_ ? 1 : 0});
    NotifyOwner(MsgButtonClicked);
}

void PushButton::StopRepeat() {
    if (timer_ != 0) StopTimer(timer_);
    timer_ = 0;
    repeating_ = false;
}

void PushButton::Repaint() {
    Invalidate();
    RequestRedraw();
}

void PushButton::Draw() {
    DrawBorder(LocalBounds(), pressed_ ? 1 : 0);
    if (HasFocus()) DrawFocusFrame();
}

// Dots every third pixel along the rows and every second down the columns, 3 pixels in.
void PushButton::DrawFocusFrame() {
    const int32_t width = Width();
    const int32_t height = Height();
    for (int32_t x = 4; x < width - 4; x += 3) {
        // Rect takes left, right, top, bottom, all inclusive, so this fills a single pixel.
        FillRect({x, x, 3, 3}, Palette::FocusFrame);
        FillRect({x, x, height - 4, height - 4}, Palette::FocusFrame);
    }
    for (int32_t y = 3; y < height - 4; y += 2) {
        FillRect({3, 3, y, y}, Palette::FocusFrame);
        FillRect({width - 4, width - 4, y, y}, Palette::FocusFrame);
    }
}
