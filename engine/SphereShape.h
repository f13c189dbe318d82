#pragma once

#include "engine/ShapeImplementation.h"

// A ball about the origin; its surface counts as inside.
class SphereShape : public ShapeImplementation {
public:
    // Inside when |p| <= radius. The contact is the surface point straight out from the centre
    // through p (normal zero when p is the centre), with fraction 0.
    bool Inside(const Vec3& p, const Vec3& q, ContactRecord* contact) const override;
    void Resize(const Vec3& size) override { radius = size.x; }
    std::unique_ptr<ShapeImplementation> Clone() const override;

    double radius = 1.0;
};
