#include "engine/ForcePlacement.h"

#include "engine/LayoutItem.h"
#include "engine/LayoutItemRegistry.h"
#include "foundation/Matrix.h"

namespace {

// The rotation of a world matrix that may carry a scale: its first three rows, each
// normalised (a zero row stays zero).
Quaternion RotationOfRows(const Matrix4& m) {
    Matrix3 rotation;
    for (int r = 0; r < 3; ++r) {
        Vec3 row{m.m[r][0], m.m[r][1], m.m[r][2]};
        row.Normalize();
        rotation.m[r][0] = row.x;
        rotation.m[r][1] = row.y;
        rotation.m[r][2] = row.z;
    }
    return rotation.ToQuaternion();
}

}  // namespace

ForcePlacement::ForcePlacement(const ForcePlacement& other)
    : worldOrigin(other.worldOrigin),
      worldRotation(other.worldRotation),
      Position(other.Position),
      Orientation(other.Orientation),
      parentItem_(other.parentItem_) {
    if (parentItem_ != nullptr) parentItem_->Registry().Acquire(*parentItem_);
}

ForcePlacement::~ForcePlacement() { AdoptParentItem(nullptr); }

void ForcePlacement::AdoptParentItem(LayoutItem* item) {
    LayoutItem* previous = parentItem_;
    parentItem_ = item;
    if (previous != nullptr) previous->Registry().Release(previous);
}

void ForcePlacement::Place() {
    Matrix4 local;
    ComposeTransform(local, Position.Values(), EulerToQuaternion(Orientation.Values()), {1.0, 1.0, 1.0});
    const Matrix4 world = parentItem_ != nullptr ? local * parentItem_->worldMatrix : local;
    worldOrigin = {world.m[3][0], world.m[3][1], world.m[3][2]};
    worldRotation = RotationOfRows(world);
}
