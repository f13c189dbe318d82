/*
 * Solves q*t*t + h*t + c = 0 for the points a + t * (b - a) that lie on the sphere.
 */
#include "foundation/Vec3.h"

bool SegmentHitsSphere(const Vec3& centre, double radius, const Vec3& a, const Vec3& b, double& best) {
    const Vec3 from = a - centre;
    const Vec3 to = b - centre;
    const Vec3 d = to - from;
    const double h = 2.0 * d.Dot(from);
    const double q = d.Dot(d);
    const double disc = h * h - 4.0 * q * (from.Dot(from) - radius * radius);
    // Also rejects NaN and coincident a and b, where q is 0, before the divisions by q.
    if (!(disc > 1e-10)) return false;

    const double root = std::sqrt(disc);
    const double t1 = (root - h) / (2.0 * q);
    const double t2 = (-h - root) / (2.0 * q);
    bool hit = false;
    if (t1 > 0.0 && t1 < best) {
        best = t1;
        hit = true;
    }
    if (t2 > 0.0 && t2 < best) {
        best = t2;
        hit = true;
    }
    return hit;
}
