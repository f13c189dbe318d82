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
    Vec3 ToShapeSpace(const Vec3& worldPoint) const {
        const Vec3 d = worldPoint + negatedPosition;
        if (shape.Type() == ShapeType::Sphere) return d;
        const Vec3 turned = Turn(inverseOrientation, inverseInverse_, d);
        if (shape.Type() != ShapeType::Object) return turned;
        const Vec3 size = Size.Values();
        return {DivideOrZero(turned.x, size.x), DivideOrZero(turned.y, size.y), DivideOrZero(turned.z, size.z)};
    }
    // The reverse of ToShapeSpace.
    Vec3 FromShapeSpace(const Vec3& localPoint) const {
        if (shape.Type() == ShapeType::Sphere) return localPoint + worldPosition;
        if (shape.Type() != ShapeType::Object) return TurnToWorld(localPoint) + worldPosition;
        const Vec3 size = Size.Values();
        const Vec3 scaled{localPoint.x * size.x, localPoint.y * size.y, localPoint.z * size.z};
        return TurnToWorld(scaled) + worldPosition;
    }
    // worldOrientation.RotateVector(v), from the inverse taken at the evaluation.
    Vec3 TurnToWorld(const Vec3& v) const { return Turn(worldOrientation, worldInverse_, v); }
    // Whether the frame is unrotated, as last placed: Turn then gives a finite vector back
    // with each -0 made +0, and a vector that is not finite as NaN.
    bool Unrotated() const { return unrotated_; }
    // Shape::LoadObject.
    bool LoadShapeObject(const char* fileName, GeometryCache& cache) { return shape.LoadObject(fileName, cache); }

    Shape shape;
    Parameter Negate{0.0, 0.0, 1.0};  // not 0: Contains answers the opposite
    bool degenerate = true;           // until the first evaluation

private:
    static double DivideOrZero(double value, double divisor) { return divisor == 0.0 ? 0.0 : value / divisor; }
    // q.RotateVector(v), q's inverse given. An unrotated frame, q = (1, +-0, +-0, +-0), gives
    // every finite vector back with each -0 made +0: that is what the quaternion products
    // give then (every other term is a zero), so adding +0 gives the same bits without them.
    // A vector that is not finite takes the products, which make it NaN.
    Vec3 Turn(const Quaternion& q, const Quaternion& inverse, const Vec3& v) const {
        if (unrotated_ && AllFinite(v)) return {v.x + 0.0, v.y + 0.0, v.z + 0.0};
        return TurnByProducts(q, inverse, v);
    }
    // x - x is +0 for a finite x and NaN for an infinity or NaN, so the sum is 0 exactly when
    // every component is finite: one test for the three instead of three classifications.
    static bool AllFinite(const Vec3& v) { return (v.x - v.x) + (v.y - v.y) + (v.z - v.z) == 0.0; }
    // q.RotateVector(v, inverse), out of line: inlined, its products made the compiler pass
    // every turned vector through memory.
    static Vec3 TurnByProducts(const Quaternion& q, const Quaternion& inverse, const Vec3& v);
    // After every placement: the inverses the turns use, and whether the frame is unrotated.
    void CacheRotations();

    Quaternion worldInverse_;    // worldOrientation.Inverse()
    Quaternion inverseInverse_;  // inverseOrientation.Inverse()
    bool unrotated_ = false;
};
