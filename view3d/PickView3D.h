#pragma once

#include <cstdint>

#include "foundation/Vec3.h"
#include "ui/Rect.h"
#include "view3d/View3D.h"

class DragBinder;

// Notification codes a PickView3D posts to its owner with MsgNotify.
inline constexpr MessageId MsgViewDragged = 480;  // one drag step was applied
inline constexpr MessageId MsgViewPicked = 481;   // a click: GetPickRay holds its ray

// A 3D view with the mouse: a drag with a button held hands every move to the drag binder,
// and a short click of the primary button without motion casts a pick ray through the
// clicked pixel.
class PickView3D : public View3D {
public:
    // A click is a primary press and release less than this apart, with no motion between.
    static constexpr uint64_t kClickMs = 200;

    PickView3D(Control* parent, int32_t width, int32_t height);

    // The host control's handling first; then mouse moves and buttons.
    int32_t Handle(const Message& message) override;

    // One drag step: the binder's Apply when one is set, then MsgViewDragged to the owner.
    // dx is the motion to the right and dy upwards, in pixels.
    virtual void ApplyDrag(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera);
    // point: in the control's coordinates.
    virtual void OnMouseMove(int32_t flags, Point point);
    virtual void OnMouseButton(int32_t flags, Point point);

    // The two world points of the last click's ray, at the near and the far plane; a point
    // that could not be unprojected is (0, 0, 0).
    void GetPickRay(Vec3& nearPoint, Vec3& farPoint) const {
        nearPoint = pickNear_;
        farPoint = pickFar_;
    }
    // Not owned; null drags nothing.
    void SetDragBinder(DragBinder* binder) { dragBinder_ = binder; }
    uint32_t Buttons() const { return buttons_; }

private:
    void OnPress(int32_t flags, Point point);
    void OnRelease(int32_t flags);
    void ComputePickRay();
    Vec3 Unproject(double windowX, double windowY, double depth) const;

    uint32_t buttons_ = 0;  // DragButtons bits
    Point lastPoint_{0, 0};
    DragBinder* dragBinder_ = nullptr;
    uint64_t pressTime_ = 0;
    Vec3 pickNear_;
    Vec3 pickFar_;
    bool dragged_ = false;
};
