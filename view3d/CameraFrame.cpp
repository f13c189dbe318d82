/*
 * Turns animated parameters into a camera pose for one time. Evaluate refreshes the parameters,
 * carries position and rotation into the parent's world frame, lets TurnToTarget replace heading
 * and pitch, and writes projection and pose to the view camera. The parent must come before the
 * target, because the target is a world point and is compared with a world position.
 */
#include "view3d/CameraFrame.h"

#include <cmath>
#include <limits>

#include "engine/LayoutItem.h"
#include "engine/SurfaceNormals.h"

namespace {

// lowest() is the most negative double; min() would be the smallest positive one and shut out
// negative coordinates.
constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kHighest = std::numeric_limits<double>::max();
constexpr double kTolerance = 1e-10;

}  // namespace

CameraFrame::CameraFrame()
    : position({3.5, 3.5, -10.5}, kLowest, kHighest),
      orientation({-0.35, 0.35, 0.0}, kLowest, kHighest),
      zoom(3.2, 0.001, kHighest),
      useTarget(0.0, 0.0, 1.0),
      target({0.0, 0.0, 0.0}, kLowest, kHighest) {}

void CameraFrame::Evaluate(double t) {
    const double evaluatedZoom = zoom.Evaluate(t);
    position.Evaluate(t);
    orientation.Evaluate(t);
    useTarget.Evaluate(t);
    Vec3 where = position.Values();
    Vec3 hpb = orientation.Values();
    Quaternion q = EulerToQuaternion(hpb);
    if (parent != nullptr) {
        where = parent->worldMatrix.TransformPoint(where);
        // The Euler angles are then taken anew from the combined rotation, since TurnToTarget
        // keeps their bank.
        q = q.Multiply(parent->worldOrientation);
        hpb = QuaternionToEuler(q);
    }
    if (useTarget.value > kTolerance) {
        hpb = TurnToTarget(where, hpb, t);
        q = EulerToQuaternion(hpb);
    }
    ApplyProjection();
    viewCamera.SetPose(where, q, evaluatedZoom);
}

// The heading and pitch that turn the local +z axis towards the target; the bank is kept.
// Straight above or below there is no heading to take, and both become 0.
Vec3 CameraFrame::TurnToTarget(const Vec3& from, const Vec3& hpb, double t) {
    target.Evaluate(t);
    Vec3 d = target.Values() - from;
    d.Normalize();
    // d has length 1 here, so this horizontal part is the sine of its angle from the vertical: (0,
    // -1, 0) gives 0.
    if (std::sqrt(d.x * d.x + d.z * d.z) <= kTolerance) return {0.0, 0.0, hpb.z};
    const Vec3 angles = QuaternionToEuler(OrientationFromNormal(d));
    return {angles.x, angles.y, hpb.z};
}

void CameraFrame::ApplyProjection() {
    // The cast below relies on ViewDirection numbering its views 1 to 6 as projection does.
    const bool orthographic = projection >= 1 && projection <= 6;
    viewCamera.type = orthographic ? ProjectionType::Orthographic : ProjectionType::Perspective;
    viewCamera.direction = orthographic ? static_cast<ViewDirection>(projection) : ViewDirection::None;
}
