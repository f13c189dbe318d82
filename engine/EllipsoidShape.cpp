#include "engine/EllipsoidShape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTolerance = 1e-10;

// The parameter of the crossing to report: the smaller root within [0, 1], else the root
// nearer 0.
double ChooseCrossing(double s1, double s2) {
    const bool firstWithin = s1 >= 0.0 && s1 <= 1.0;
    const bool secondWithin = s2 >= 0.0 && s2 <= 1.0;
    if (secondWithin && !(firstWithin && s1 < s2)) return s2;
    if (firstWithin) return s1;
    return std::fabs(s1) < std::fabs(s2) ? s1 : s2;
}

}  // namespace

bool EllipsoidShape::Inside(const Vec3& p, const Vec3& q, ContactRecord* contact) const {
    const double a2 = radii.x * radii.x, b2 = radii.y * radii.y, c2 = radii.z * radii.z;
    if (a2 == 0.0 || b2 == 0.0 || c2 == 0.0) return false;
    if (!(p.x * p.x / a2 + p.y * p.y / b2 + p.z * p.z / c2 < 1.0 + kTolerance)) return false;
    if (contact == nullptr) return true;

    // The line q + s D, D = p - q, on the surface: b²c² x² + a²c² y² + a²b² z² = a²b²c².
    const Vec3 d = p - q;
    if (d.Length() <= kTolerance) return false;
    const double bc = b2 * c2, ac = a2 * c2, ab = a2 * b2;
    const double qa = bc * d.x * d.x + ac * d.y * d.y + ab * d.z * d.z;
    const double qb = 2.0 * (bc * d.x * q.x + ac * d.y * q.y + ab * d.z * q.z);
    const double qc = bc * q.x * q.x + ac * q.y * q.y + ab * q.z * q.z - a2 * b2 * c2;
    // p may pass the inside test by the tolerance while the line misses the surface by a
    // hair: the roots then meet at the nearest approach.
    const double root = std::sqrt(std::max(0.0, qb * qb - 4.0 * qa * qc));
    const double s = ChooseCrossing((-qb - root) / (2.0 * qa), (root - qb) / (2.0 * qa));

    contact->point = q + d * s;
    contact->normal = {2.0 * contact->point.x / a2, 2.0 * contact->point.y / b2, 2.0 * contact->point.z / c2};
    contact->normal.Normalize();
    contact->fraction = s;
    return true;
}

std::unique_ptr<ShapeImplementation> EllipsoidShape::Clone() const { return std::make_unique<EllipsoidShape>(*this); }
