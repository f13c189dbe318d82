/*
 * Tests a point against an origin-centred ball and derives the contact from its direction.
 */
#include "engine/SphereShape.h"

bool SphereShape::Inside(const Vec3& p, const Vec3& /*q*/, ContactRecord* contact) const {
    const double distance = p.Length();
    // Negated so that a NaN distance counts as outside.
    if (!(distance <= radius)) return false;
    if (contact == nullptr) return true;
    contact->normal = distance > 0.0 ? p / distance : Vec3{};
    contact->point = contact->normal * radius;
    contact->fraction = 0.0;
    return true;
}

std::unique_ptr<ShapeImplementation> SphereShape::Clone() const { return std::make_unique<SphereShape>(*this); }
