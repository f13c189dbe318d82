/*
 * Holds one parent reference across copying, replacement and destruction, and turns the local
 * placement into a world origin and rotation.
 */
#include "engine/ForcePlacement.h"

#include "engine/LayoutItem.h"
#include "engine/LayoutItemRegistry.h"
#include "foundation/Matrix.h"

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
    // The new item is stored before the old reference goes, so parentItem_ never names an item
    // already given up.
    parentItem_ = item;
    if (previous != nullptr) previous->Registry().Release(previous);
}

void ForcePlacement::Place() {
    Matrix4 local;
    ComposeTransform(local, Position.Values(), EulerToQuaternion(Orientation.Values()), {1.0, 1.0, 1.0});
    // Local comes first in the product, so the parent's transform applies after it and the
    // translation lands in row 3.
    const Matrix4 world = parentItem_ != nullptr ? local * parentItem_->worldMatrix : local;
    worldOrigin = {world.m[3][0], world.m[3][1], world.m[3][2]};
    worldRotation = RotationOfRows(world);
}
