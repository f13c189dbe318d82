#pragma once

#include "engine/ShapeImplementation.h"

// An ellipsoid about the origin with radii a, b, c along x, y, z.
class EllipsoidShape : public ShapeImplementation {
public:
    // Inside when x²/a² + y²/b² + z²/c² < 1 + 1e-10; an ellipsoid with a zero radius is flat
    // and holds nothing. The contact is where the line from q through p meets the surface,
    // with fraction s the parameter of that point on the move (q + s (p - q)): of the two
    // crossings the smaller one within the move, else the one nearer q. A move shorter than
    // 1e-10 has no contact: the answer is then false.
    bool Inside(const Vec3& p, const Vec3& q, ContactRecord* contact) const override;
    void Resize(const Vec3& size) override { radii = size; }
    std::unique_ptr<ShapeImplementation> Clone() const override;

    Vec3 radii{1.0, 1.0, 1.0};
};
