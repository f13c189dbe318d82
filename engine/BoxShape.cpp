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
    // Within the bounding sphere too: strictly within the faces, every |p_i| < h_i, so the
    // rounded squares, their sums and the root of |p| are each at most those of |halfSize|,
    // which SetHalfSize keeps as boundingRadius. That test never fails after this one.
    if (!StrictlyWithin(p)) return false;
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

// The nearest face plane ahead on the ray p + t d, t > 0, looked at on the axes in the order
// y, x, z; a later plane wins only when strictly nearer. p lies strictly inside, so on an axis
// that d moves along only the plane that d moves towards is crossed at a t above 0 (the other
// one's distance has the other sign, its t is below 0): one division an axis, not two.
ContactRecord BoxShape::ExitContact(const Vec3& p, const Vec3& d) const {
    const Vec3& h = halfSize;
    const struct {
        double along;   // d's component on the axis
        double offset;  // the distance from p to the plane ahead on that axis
        Vec3 normal;
    } planes[] = {
        {d.y, d.y > 0.0 ? h.y - p.y : -h.y - p.y, d.y > 0.0 ? kPlusY : kMinusY},
        {d.x, d.x > 0.0 ? h.x - p.x : -h.x - p.x, d.x > 0.0 ? kPlusX : kMinusX},
        {d.z, d.z > 0.0 ? h.z - p.z : -h.z - p.z, d.z > 0.0 ? kPlusZ : kMinusZ},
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
