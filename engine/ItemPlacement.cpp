/*
 * Turns animated position, orientation and size into a world frame, and derives velocities from
 * the change since the previous placement. AdvanceTo sets the time step, the caller evaluates the
 * parameters, and Place then combines them with the parent's matrix. Each placement serves as the
 * starting point for the next one's velocities. The parent is held by a counted reference.
 */
#include "engine/ItemPlacement.h"

#include <cmath>

#include "engine/LayoutItem.h"
#include "engine/LayoutItemRegistry.h"

namespace {

constexpr double kTolerance = 1e-10;

double Dot4(const Quaternion& a, const Quaternion& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

ItemPlacement::ItemPlacement() = default;

ItemPlacement::ItemPlacement(const ItemPlacement& other)
    : worldPosition(other.worldPosition),
      velocity(other.velocity),
      worldOrientation(other.worldOrientation),
      angularVelocity(other.angularVelocity),
      Position(other.Position),
      Orientation(other.Orientation),
      Size(other.Size),
      worldMatrix(other.worldMatrix),
      previousTime(other.previousTime),
      dt(other.dt),
      negatedPosition(other.negatedPosition),
      inverseOrientation(other.inverseOrientation),
      parent_(other.parent_) {
    // The copy's destructor releases one reference, so the copy must acquire one of its own.
    if (parent_ != nullptr) parent_->Registry().Acquire(*parent_);
}

ItemPlacement::~ItemPlacement() { AdoptParent(nullptr); }

void ItemPlacement::AdoptParent(LayoutItem* item) {
    LayoutItem* previous = parent_;
    // Adopting the item already held is fine: the caller's new reference stays and the old one is
    // released.
    parent_ = item;
    if (previous != nullptr) previous->Registry().Release(previous);
}

void ItemPlacement::AdvanceTo(double t) {
    dt = t - previousTime;
    previousTime = t;
}

void ItemPlacement::Place() {
    Matrix4 local;
    ComposeTransform(local, Position.Values(), EulerToQuaternion(Orientation.Values()), Size.Values());
    // With row vectors the left matrix applies first: frame to parent, then parent to world.
    worldMatrix = parent_ != nullptr ? local * parent_->worldMatrix : local;

    const Vec3 previousPosition = worldPosition;
    const Quaternion previousOrientation = worldOrientation;
    worldPosition = {worldMatrix.m[3][0], worldMatrix.m[3][1], worldMatrix.m[3][2]};
    worldOrientation = RotationOfRows(worldMatrix);

    if (std::fabs(dt) > kTolerance) {
        velocity = (worldPosition - previousPosition) / dt;
        // The turn over the step is new x previous^-1; for a small turn its vector part is
        // half the angle times the axis.
        const Quaternion turn = worldOrientation.Multiply(inverseOrientation);
        // A turn of 0.02 radians in 0.04 seconds has a vector part of length 0.01; times 2 / 0.04
        // that gives 0.5 radians per second.
        angularVelocity = Vec3{turn.x, turn.y, turn.z} * (2.0 / dt);
        if (Dot4(worldOrientation, previousOrientation) < 0.0) angularVelocity = -angularVelocity;
    } else {
        velocity = {};
        angularVelocity = {};
    }
    negatedPosition = -worldPosition;
    // Updated last, because the turn above needs the inverse of the previous orientation.
    inverseOrientation = worldOrientation.Inverse();
}

void ItemPlacement::ClearMotion(double t) {
    previousTime = t;
    dt = 0.0;
    worldPosition = {};
    velocity = {};
    worldOrientation = {};
    angularVelocity = {};
}
