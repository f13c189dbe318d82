#pragma once

#include <limits>

#include "engine/VectorParameter.h"
#include "foundation/Matrix.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

class LayoutItem;

// Where an item frame or a particle source sits in the world: an animatable position,
// orientation (heading, pitch, bank in radians) and size, relative to an optional parent
// Layout item, and what they gave at the last evaluated time: the world matrix, position and
// orientation, with the linear and angular velocity since the evaluation before.
//
// The placement holds one registry reference to its parent: it takes over the one its
// chooser acquired, takes its own when copied and releases it when the parent is replaced or
// the placement goes, so the parent's registry must outlive it.
class ItemPlacement {
public:
    ItemPlacement();
    ItemPlacement(const ItemPlacement& other);
    ItemPlacement& operator=(const ItemPlacement&) = delete;
    ~ItemPlacement();

    LayoutItem* Parent() const { return parent_; }
    // Takes over one reference to item that the caller acquired (null: no parent) and releases
    // the reference held before. The parent's motion is read as last sampled (the Simulation
    // samples every Layout item before it moves its actions to a time).
    void AdoptParent(LayoutItem* item);

    Vec3 worldPosition;          // the frame's origin in the world: row 3 of worldMatrix
    Vec3 velocity;               // of worldPosition over the last step, units per second
    Quaternion worldOrientation;
    Vec3 angularVelocity;        // over the last step, radians per second
    VectorParameter Position;    // relative to the parent, or the world without one
    VectorParameter Orientation; // heading, pitch, bank
    VectorParameter Size{{1.0, 1.0, 1.0}, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
    Matrix4 worldMatrix;         // frame space to world space, for row vectors
    double previousTime = 0.0;   // of the last evaluation
    double dt = 0.0;             // since the evaluation before
    Vec3 negatedPosition;        // -worldPosition
    Quaternion inverseOrientation;

protected:
    // dt := t - previousTime; previousTime := t.
    void AdvanceTo(double t);
    // From the current values of Position, Orientation and Size (evaluated by the caller):
    // the world matrix (under the parent's, when there is one), position and orientation, and
    // the velocities since the last placement (zero when |dt| <= 1e-10).
    void Place();
    // Starts a new history at t: no motion, the origin, no rotation.
    void ClearMotion(double t);

private:
    LayoutItem* parent_ = nullptr;
};
