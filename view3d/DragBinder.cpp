/*
 * Converts mouse motion in pixels into changes of bound values, with one mapping per binder class.
 * Apply chooses the values from the buttons and the motion, and ViewPlaneDrag also from the
 * camera. The changes go through Change, which tests binding and lock for each value;
 * UniformScaleDrag makes those tests up front instead, because its three values change together or
 * not at all.
 */
#include "view3d/DragBinder.h"

#include "view3d/ViewCamera.h"

namespace {

constexpr double kTolerance = 1e-10;

// Equality, not a bit test: Primary and Secondary held together give 5, which matches neither.
bool Is(uint32_t buttons, DragButtons wanted) { return buttons == static_cast<uint32_t>(wanted); }

}  // namespace

void DragBinder::Change(double* value, uint32_t lock, double change) const {
    if (value == nullptr || (locks & lock) != 0) return;
    *value += change;
}

void ViewPlaneDrag::Apply(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) {
    if (camera == nullptr) return;
    // The orthographic path is not given the buttons, so the drag works the same whichever is
    // held.
    if (camera->type == ProjectionType::Orthographic) ApplyOrthographic(dx, dy, *camera);
    else if (camera->type == ProjectionType::Perspective) ApplyPerspective(buttons, dx, dy, *camera);
}

// The screen's right and up map onto the two axes of the plane seen; a zero motion along
// an axis leaves that value alone.
void ViewPlaneDrag::ApplyOrthographic(int32_t dx, int32_t dy, const ViewCamera& camera) const {
    const double right = dx * step;
    const double up = dy * step;
    double changeX = 0.0, changeY = 0.0, changeZ = 0.0;
    switch (camera.direction) {
    case ViewDirection::Front: changeX = right; changeY = up; break;
    case ViewDirection::Top: changeX = right; changeZ = up; break;
    case ViewDirection::Right: changeY = up; changeZ = right; break;
    // From behind, world +X runs to the left of the screen: 10 pixels right at a step of 0.1
    // change X by -1.
    case ViewDirection::Back: changeX = -right; changeY = up; break;
    case ViewDirection::Bottom: changeX = right; changeZ = -up; break;
    case ViewDirection::Left: changeY = up; changeZ = -right; break;
    case ViewDirection::None: break;
    }
    if (changeX != 0.0) Change(X, kLockX, changeX);
    if (changeY != 0.0) Change(Y, kLockY, changeY);
    if (changeZ != 0.0) Change(Z, kLockZ, changeZ);
}

// Primary moves along the ground: up pushes away from the camera along its horizontal
// viewing direction, right moves sideways; Y stays. Middle moves up and down.
void ViewPlaneDrag::ApplyPerspective(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera& camera) const {
    if (Is(buttons, DragButtons::Middle)) {
        Change(Y, kLockY, dy * step);
        return;
    }
    if (!Is(buttons, DragButtons::Primary)) return;
    // Subtracting the transformed origin removes the camera's position and leaves a pure
    // direction.
    const Vec3 origin = camera.matrix.TransformPoint({0.0, 0.0, 0.0});
    Vec3 forward = camera.matrix.TransformPoint({0.0, 0.0, 1.0}) - origin;
    if (forward.Length() < kTolerance) forward = camera.matrix.TransformPoint({0.001, 0.707, 0.707}) - origin;
    // Looking straight up or down leaves no horizontal direction; what rounding leaves of it
    // must not be blown up into one.
    forward.y = 0.0;
    if (forward.Length() < kTolerance) return;
    // At length 1 the speed stays one step per pixel, however steeply the camera looks down.
    forward.Normalize();
    // The horizontal direction turned a quarter about Y: looking along +z gives +x as the sideways
    // direction.
    const Vec3 side{forward.z, 0.0, -forward.x};
    const Vec3 delta = forward * (dy * step) + side * (dx * step);
    Change(X, kLockX, delta.x);
    Change(Z, kLockZ, delta.z);
}

void XYZDrag::Apply(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera*) {
    if (Is(buttons, DragButtons::Primary)) {
        Change(X, kLockX, dx * step);
        Change(Y, kLockY, -dy * step);
    } else if (Is(buttons, DragButtons::Middle)) {
        Change(Z, kLockZ, -dx * step);
    }
}

void ValueDrag::Apply(uint32_t buttons, int32_t dx, int32_t, const ViewCamera*) {
    if (Is(buttons, DragButtons::Primary)) Change(X, kLockX, dx * step);
}

void AxisDrag::Apply(uint32_t buttons, int32_t dx, int32_t, const ViewCamera*) {
    if (Is(buttons, DragButtons::Primary)) Change(X, kLockX, dx * step);
    else if (Is(buttons, DragButtons::Secondary)) Change(Y, kLockY, dx * step);
    else if (Is(buttons, DragButtons::Middle)) Change(Z, kLockZ, dx * step);
}

void UniformScaleDrag::Apply(uint32_t buttons, int32_t dx, int32_t, const ViewCamera*) {
    if (!Is(buttons, DragButtons::Primary) || (locks & kLockX) != 0) return;
    if (X == nullptr || Y == nullptr || Z == nullptr) return;
    // The old X is kept because the ratio needs it after X is overwritten: 2, 4, 1 with a change
    // of 1 become 3, 4 * 3 / 2 = 6 and 1.5.
    const double old = *X;
    *X = old + dx * step;
    // A zero or negative X offers no usable proportion, so all three take the new X. After a
    // change that brings X to exactly 0, Y and Z are 0 too and the earlier proportions are lost.
    if (old > kTolerance) {
        *Y = *Y * *X / old;
        *Z = *Z * *X / old;
    } else {
        *Y = *X;
        *Z = *X;
    }
}

// The camera is ignored, so the drag directions stay tied to the axes and do not turn with the
// view.
void XZDrag::Apply(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera*) {
    if (Is(buttons, DragButtons::Primary)) {
        Change(X, kLockX, dx * step);
        Change(Z, kLockZ, dy * step);
    } else if (Is(buttons, DragButtons::Middle)) {
        Change(Y, kLockY, dy * step);
    }
}
