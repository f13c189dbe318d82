#include "engine/BoxShape.h"

#include <limits>

namespace {

constexpr double kTolerance = 1e-10;

constexpr Vec3 kPlusX{1, 0, 0}, kMinusX{-1, 0, 0};
constexpr Vec3 kPlusY{0, 1, 0}, kMinusY{0, -1, 0};
constexpr Vec3 kPlusZ{0, 0, 1}, kMinusZ{0, 0, -1};

bool WithinClosed(const Vec3& p, const Vec3& h) {
    return -h.x <= p.x && p.x <= h.x && -h.y <= p.y && p.y <= h.y && -h.z <= p.z && p.z <= h.z;
}

}  // namespace

void BoxShape::SetHalfSize(const Vec3& h) {
    halfSize = h;
    boundingRadius = h.Length();
}

bool BoxShape::Inside(const Vec3& p, const Vec3& q, ContactRecord* contact) const {
    // Both tests must hold; the comparisons come first, as most points fail them.
    if (!StrictlyWithin(p)) return false;
    if (!(p.Length() <= boundingRadius)) return false;
    if (contact == nullptr) return true;
    if (WithinClosed(q, halfSize)) {
        *contact = NearestFaceContact(p);
        return true;
    }
    const Vec3 d = q - p;
    if (d.Length() <= kTolerance) return false;
    *contact = ExitContact(p, d);
    return true;
}

// The faces in the order +x, -x, +y, -y, +z, -z; a later face wins only when strictly nearer.
ContactRecord BoxShape::NearestFaceContact(const Vec3& p) const {
    const Vec3& h = halfSize;
    const struct {
        double distance;
        Vec3 point;
        Vec3 normal;
    } faces[] = {
        {h.x - p.x, {h.x, p.y, p.z}, kPlusX},  {p.x + h.x, {-h.x, p.y, p.z}, kMinusX},
        {h.y - p.y, {p.x, h.y, p.z}, kPlusY},  {p.y + h.y, {p.x, -h.y, p.z}, kMinusY},
        {h.z - p.z, {p.x, p.y, h.z}, kPlusZ},  {p.z + h.z, {p.x, p.y, -h.z}, kMinusZ},
    };
    const auto* nearest = &faces[0];
    for (const auto& face : faces)
        if (face.distance < nearest->distance) nearest = &face;
    return {nearest->point, nearest->normal, 1.0};
}

// The nearest face plane ahead on the ray p + t d, t > 0, looked at in the order +y, -y, +x,
// -x, +z, -z; a later plane wins only when strictly nearer. p lies strictly inside, so the
// plane ahead on every axis that d moves along is crossed at a t above 0.
ContactRecord BoxShape::ExitContact(const Vec3& p, const Vec3& d) const {
    const Vec3& h = halfSize;
    const struct {
        double along;   // d's component on the face's axis
        double offset;  // the plane's distance from p on that axis
        Vec3 normal;
    } planes[] = {
        {d.y, h.y - p.y, kPlusY},  {d.y, -h.y - p.y, kMinusY}, {d.x, h.x - p.x, kPlusX},
        {d.x, -h.x - p.x, kMinusX}, {d.z, h.z - p.z, kPlusZ},  {d.z, -h.z - p.z, kMinusZ},
    };
    double best = std::numeric_limits<double>::max();
    Vec3 normal;
    for (const auto& plane : planes) {
        if (plane.along == 0.0) continue;
        const double t = plane.offset / plane.along;
        if (t > 0.0 && t < best) {
            best = t;
            normal = plane.normal;
        }
    }
    return {p + d * best, normal, 1.0 - best};
}

std::unique_ptr<ShapeImplementation> BoxShape::Clone() const { return std::make_unique<BoxShape>(*this); }
