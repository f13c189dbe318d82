/*
 * Turns presses, repeat ticks, motion and arrow keys into MsgKnobDrag messages to the owner.
 * OnPress records last_, and OnTrack measures from it and moves it on, so the deltas of one drag
 * add up to the whole motion.
 */
#include "ui/DragKnob.h"

#include "platform/PanelInput.h"

namespace {

constexpr int16_t kKnobStyle = 4;
constexpr int16_t kRepeatDelayMs = 400;
constexpr int16_t kRepeatIntervalMs = 50;

}  // namespace

DragKnob::DragKnob(Control* parent) : IconButton(parent) {
    SetStyle(kKnobStyle);
    SetImageAlign(ImageAlign::Centre, ImageAlign::Centre);
    SetRepeat(kRepeatDelayMs, kRepeatIntervalMs);
    SetType(KnobType::AllWays);
}

void DragKnob::SetType(KnobType type) {
    type_ = type;
    image_ = KnobImage(type);
    preferredWidth_ = image_.width;
    preferredHeight_ = image_.height;
    SetImages(&image_, nullptr, nullptr, nullptr);
}

int32_t DragKnob::Handle(const Message& message) {
    const int32_t count = IconButton::Handle(message);
    // A tick that the base has already handled does not become a second step.
    if (count != 0 || message.id != MsgButtonRepeat) return count;
    OnRepeat();
    return 1;
}

void DragKnob::OnRepeat() { SendDelta({0, 0}); }

void DragKnob::OnPress(int32_t flags, Point point) {
    PushButton::OnPress(flags, point);
    last_ = point;
    SendDelta({0, 0});
}

// Dragging takes over from the repeat: the owner follows the mouse instead.
void DragKnob::OnTrack(int32_t, Point point) {
    // An unchanged point sends nothing, so a still mouse leaves the repeat running.
    if (Owner() == nullptr || !IsHeld() || point == last_) return;
    StopRepeat();
    SendDelta({point.x - last_.x, point.y - last_.y});
    last_ = point;
}

bool DragKnob::OnKeyDown(int32_t key) {
    switch (key) {
    case kKeyLeft: SendDelta({-1, 0}); return true;
    case kKeyRight: SendDelta({1, 0}); return true;
    case kKeyUp: SendDelta({0, -1}); return true;
    case kKeyDown: SendDelta({0, 1}); return true;
    default: return PushButton::OnKeyDown(key);
    }
}

// The delta is passed by address and lives only until this call returns, so the owner must read it
// during the message.
void DragKnob::SendDelta(Point delta) { Send(Owner(), {MsgKnobDrag, PointerArg(&delta)}); }
