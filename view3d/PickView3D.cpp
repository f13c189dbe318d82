/*
 * Turns mouse messages into drag steps and pick rays. A press records the point, captures the
 * mouse and clears the drag flag; moves with a button held become pixel steps for ApplyDrag and
 * set that flag. A primary release with the flag still clear, soon enough after the press,
 * unprojects the last point at both ends of the depth range. The held buttons, last point and drag
 * flag carry the state from one message to the next.
 */
#include "view3d/PickView3D.h"

#include <GL/glu.h>

#include "platform/PanelInput.h"
#include "ui/ToolkitServices.h"
#include "view3d/DragBinder.h"

namespace {

constexpr int32_t kButtonBits = kMousePrimary | kMouseSecondary;

DragButtons ButtonsOf(int32_t flags) {
    switch (flags & kButtonBits) {
    case kMousePrimary: return DragButtons::Primary;
    case kMouseSecondary: return DragButtons::Secondary;
    // Primary and secondary bits set together mean the middle button, not two buttons.
    case kButtonBits: return DragButtons::Middle;
    default: return DragButtons::None;
    }
}

}  // namespace

PickView3D::PickView3D(Control* parent, int32_t width, int32_t height) : View3D(parent, width, height) {}

int32_t PickView3D::Handle(const Message& message) {
    const int32_t count = View3D::Handle(message);
    if (count != 0) return count;
    if (message.id == MsgMouseMove) {
        OnMouseMove(static_cast<int32_t>(message.param), *message.DataAs<const Point>());
        return 1;
    }
    if (message.id == MsgMouseButton) {
        OnMouseButton(static_cast<int32_t>(message.param), *message.DataAs<const Point>());
        return 1;
    }
    return 0;
}

void PickView3D::ApplyDrag(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) {
    if (dragBinder_ != nullptr) dragBinder_->Apply(buttons, dx, dy, camera);
    NotifyOwner(MsgViewDragged);
}

void PickView3D::OnMouseMove(int32_t, Point point) {
    // A move message at the unchanged point must not set the drag flag, or it would spoil a click.
    if (buttons_ == 0 || point == lastPoint_) return;
    dragged_ = true;
    const int32_t dx = point.x - lastPoint_.x;
    // Rows grow downwards, so the subtraction is reversed: from y 50 to y 40 gives dy = 10,
    // upwards. Both differences need the old lastPoint_.
    const int32_t dy = lastPoint_.y - point.y;
    lastPoint_ = point;
    ApplyDrag(buttons_, dx, dy, &Camera());
}

void PickView3D::OnMouseButton(int32_t flags, Point point) {
    if (flags & kMousePress) OnPress(flags, point);
    else OnRelease(flags);
}

void PickView3D::OnPress(int32_t flags, Point point) {
    lastPoint_ = point;
    SetCapture();
    const DragButtons pressed = ButtonsOf(flags);
    if (pressed == DragButtons::Primary) pressTime_ = ToolkitServices::Milliseconds();
    buttons_ |= static_cast<uint32_t>(pressed);
    dragged_ = false;
}

void PickView3D::OnRelease(int32_t flags) {
    ReleaseCapture();
    const DragButtons released = ButtonsOf(flags);
    buttons_ &= ~static_cast<uint32_t>(released);
    if (released != DragButtons::Primary || dragged_) return;
    // With kClickMs at 200, a release after 199 ms picks and one after 200 ms does not.
    if (ToolkitServices::Milliseconds() - pressTime_ >= kClickMs) return;
    // The ray is stored before the notification, so the owner can read it with GetPickRay while
    // handling the message.
    ComputePickRay();
    NotifyOwner(MsgViewPicked);
}

// The window row counts up from the bottom of the control; the model-view matrix is the
// identity because the camera transform lives in the projection, so the points come out in
// world space.
void PickView3D::ComputePickRay() {
    const Rect rect = GetRect();
    const double windowX = lastPoint_.x;
    const double windowY = (rect.bottom - rect.top) - lastPoint_.y + 1;
    pickNear_ = Unproject(windowX, windowY, 0.0);
    pickFar_ = Unproject(windowX, windowY, 1.0);
}

Vec3 PickView3D::Unproject(double windowX, double windowY, double depth) const {
    std::array<GLdouble, 16> projection{};
    std::array<GLint, 4> viewport{};
    if (!LastProjection(projection, viewport)) return {};
    static constexpr GLdouble kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Vec3 out;
    if (gluUnProject(windowX, windowY, depth, kIdentity, projection.data(), viewport.data(), &out.x, &out.y, &out.z) !=
        GL_TRUE)
        return {};
    return out;
}
