#pragma once

#include <memory>

#include "engine/ContactRecord.h"
#include "foundation/Vec3.h"

// The solid behind a Shape, in the shape's own space: a sphere, an ellipsoid, a box or an
// object's mesh. Only the Shape that holds it creates and deletes it.
class ShapeImplementation {
public:
    virtual ~ShapeImplementation() = default;

    // Whether p lies inside, p having come from q. When it does and contact is not null, contact
    // receives where the move from q to p met the surface; it is left alone otherwise. A shape
    // may answer false for a move it cannot place a contact on (see each kind).
    virtual bool Inside(const Vec3& p, const Vec3& q, ContactRecord* contact) const = 0;
    // Takes its dimensions from the frame's size: a sphere its radius from x, an ellipsoid its
    // radii and a box its half sizes from x, y and z. An object keeps its mesh.
    virtual void Resize(const Vec3& size) = 0;
    // The same solid with the same dimensions (and its own geometry references, for an object).
    virtual std::unique_ptr<ShapeImplementation> Clone() const = 0;
};
