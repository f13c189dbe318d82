/*
 * Turns the moves of a held button into relative steps for its parent: a press stores the starting
 * point, and each tracked move reports the distance from the stored point and replaces it.
 */
#include "document/EnvelopeHandle.h"

namespace {

constexpr int16_t kHandleStyle = 4;

}  // namespace

EnvelopeHandle::EnvelopeHandle(Control* parent) : IconButton(parent) {
    SetStyle(kHandleStyle);
    SetImageAlign(ImageAlign::Centre, ImageAlign::Centre);
}

void EnvelopeHandle::OnPress(int32_t flags, Point point) {
    IconButton::OnPress(flags, point);
    last_ = point;
}

void EnvelopeHandle::OnTrack(int32_t flags, Point point) {
    if (!IsHeld()) return;
    IconButton::OnTrack(flags, point);
    // From (10, 12) to (13, 10) the step is (3, -2). It lives on the stack, so the receiver must
    // read it during Send.
    Point delta{point.x - last_.x, point.y - last_.y};
    last_ = point;
    Send(ParentControl(), {MsgEnvelopeHandleDrag, PointerArg(this), PointerArg(&delta)});
}
