#include "engine/BoxShape.h"

void BoxShape::SetHalfSize(const Vec3& h) {
    halfSize = h;
    boundingRadius = h.Length();
}

bool BoxShape::Inside(const Vec3& p, const Vec3& q, ContactRecord* contact) const {
    // Within the bounding sphere too: strictly within the faces, every |p_i| < h_i, so the
    // rounded squares, their sums and the root of |p| are each at most those of |halfSize|,
    // which SetHalfSize keeps as boundingRadius. That test never fails after this one.
    if (!StrictlyWithin(p)) return false;
    return contact == nullptr || ContactFromWithin(p, q, *contact);
}

std::unique_ptr<ShapeImplementation> BoxShape::Clone() const { return std::make_unique<BoxShape>(*this); }
