#include "engine/LayoutItem.h"

#include "engine/LayoutItemRegistry.h"

namespace {

// The rotation whose rows are the three world axes, each normalised (an axis of length 0
// stays 0).
Matrix3 RotationOfAxes(Vec3 right, Vec3 up, Vec3 forward) {
    right.Normalize();
    up.Normalize();
    forward.Normalize();
    Matrix3 rotation;
    const Vec3 rows[3] = {right, up, forward};
    for (int r = 0; r < 3; ++r) {
        rotation.m[r][0] = rows[r].x;
        rotation.m[r][1] = rows[r].y;
        rotation.m[r][2] = rows[r].z;
    }
    return rotation;
}

void SetRow(Matrix4& matrix, int row, const Vec3& v, double w) {
    matrix.m[row][0] = v.x;
    matrix.m[row][1] = v.y;
    matrix.m[row][2] = v.z;
    matrix.m[row][3] = w;
}

}  // namespace

LayoutItem::LayoutItem(LayoutItemRegistry& registry, HostItemId itemId, const String& itemName)
    : registry_(&registry) {
    id = itemId;
    name = itemName;
}

// Eight host calls at t, then four at t - h and four at t + h.
void LayoutItem::Sample(double t) {
    if (id == 0 || registry_->HostItems() == nullptr) return;
    if (t == sampleTime && t != 0.0) return;
    sampleTime = t;
    SamplePlacement(t);
    SampleVelocities(t, registry_->HalfFrame());
}

void LayoutItem::SamplePlacement(double t) {
    position = HostParameter(ItemParam::Position, t);
    pivot = HostParameter(ItemParam::Pivot, t);
    scale = HostParameter(ItemParam::Scaling, t);
    const Vec3 hostWorldPosition = HostParameter(ItemParam::WorldPosition, t);
    rotation = HostParameter(ItemParam::Rotation, t);
    // The host's axes are as long as the item's world scale along them.
    const Vec3 right = HostParameter(ItemParam::RightAxis, t);
    const Vec3 up = HostParameter(ItemParam::UpAxis, t);
    const Vec3 forward = HostParameter(ItemParam::ForwardAxis, t);
    worldScale = {right.Length(), up.Length(), forward.Length()};

    // The host places the pivot point; the item's origin lies the pivot offset away from it.
    Matrix4 axes;
    SetRow(axes, 0, right, 0.0);
    SetRow(axes, 1, up, 0.0);
    SetRow(axes, 2, forward, 0.0);
    SetRow(axes, 3, hostWorldPosition, 1.0);
    Matrix4 unpivot;
    unpivot.SetTranslation(-pivot.x, -pivot.y, -pivot.z);
    worldMatrix = unpivot * axes;

    const Matrix3 turn = RotationOfAxes(right, up, forward);
    worldRotation = turn.ToEuler();
    worldOrientation = turn.ToQuaternion();
    worldPosition = worldMatrix.TransformPoint(Vec3{});
}

// Central differences over t - h and t + h. The angular velocity is the vector part of the
// rotation from q1 to q2, sin(w h) along the axis for a steady spin w, divided by h; q and
// -q are the same rotation, so a negative dot product flips the sign back.
void LayoutItem::SampleVelocities(double t, double h) {
    const Vec3 behind = HostParameter(ItemParam::WorldPosition, t - h);
    const Vec3 ahead = HostParameter(ItemParam::WorldPosition, t + h);
    worldVelocity = (ahead - behind) / (2.0 * h);

    const Quaternion q1 = WorldOrientationAt(t - h);
    const Quaternion q2 = WorldOrientationAt(t + h);
    const Quaternion step = q2.Multiply(q1.Inverse());
    worldAngularVelocity = Vec3{step.x, step.y, step.z} / h;
    if (q2.w * q1.w + q2.x * q1.x + q2.y * q1.y + q2.z * q1.z < 0.0) worldAngularVelocity = -worldAngularVelocity;
}

Vec3 LayoutItem::HostParameter(ItemParam code, double t) const {
    double out[3] = {0.0, 0.0, 0.0};
    registry_->HostItems()->param(id, code, t, out);
    return {out[0], out[1], out[2]};
}

Quaternion LayoutItem::WorldOrientationAt(double t) const {
    const Vec3 right = HostParameter(ItemParam::RightAxis, t);
    const Vec3 up = HostParameter(ItemParam::UpAxis, t);
    const Vec3 forward = HostParameter(ItemParam::ForwardAxis, t);
    return RotationOfAxes(right, up, forward).ToQuaternion();
}
