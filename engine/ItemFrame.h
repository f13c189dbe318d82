#pragma once

#include "engine/ItemPlacement.h"
#include "engine/Parameter.h"
#include "engine/Shape.h"
#include "foundation/Vec3.h"

class GeometryCache;

// Places a bounding shape in the world: the region of a force, the collider of the Collision
// controller. Once evaluated at a time it answers whether a world point lies inside its
// shape (or outside, when negated) and converts points between the world and the shape's
// own space. The owning action evaluates it at every time it is given.
class ItemFrame : public ItemPlacement {
public:
    // No parent, at the origin, unrotated, size (1, 1, 1), an ellipsoid, not negated;
    // evaluated at time 0.
    ItemFrame();
    // Every value, the shape and the placement (with a parent reference of its own).
    ItemFrame(const ItemFrame& other) = default;
    ItemFrame& operator=(const ItemFrame&) = delete;

    // Evaluates Position, Orientation, Size and Negate at t, sizes the shape from Size, and
    // places the frame (ItemPlacement::Place); degenerate when a size is below 1e-10.
    void Evaluate(double t);
    // Starts a new motion history at t, then evaluates at t.
    void Reset(double t);

    // Whether the world point lies in the shape, as last evaluated; inverted when Negate is
    // not 0. A degenerate frame holds no point (so a negated one holds every point).
    bool Contains(const Vec3& worldPoint) const;
    // The world point in the shape's own space: relative to the frame's origin, turned back
    // by the frame's rotation (not for a sphere, whose radius carries the size), and for an
    // object divided by the size (a size of exactly 0 gives 0 on its axis).
    Vec3 ToShapeSpace(const Vec3& worldPoint) const;
    // The reverse of ToShapeSpace.
    Vec3 FromShapeSpace(const Vec3& localPoint) const;
    // Shape::LoadObject.
    bool LoadShapeObject(const char* fileName, GeometryCache& cache) { return shape.LoadObject(fileName, cache); }

    Shape shape;
    Parameter Negate{0.0, 0.0, 1.0};  // not 0: Contains answers the opposite
    bool degenerate = true;           // until the first evaluation
};
