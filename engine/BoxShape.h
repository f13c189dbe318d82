#pragma once

#include <limits>

#include "engine/ContactRecord.h"
#include "engine/ShapeImplementation.h"

// An axis-aligned box about the origin, from -halfSize to halfSize; its faces count as outside.
class BoxShape : public ShapeImplementation {
public:
    // Inside when -halfSize < p < halfSize on every axis (which puts p within the bounding
    // sphere too). When q lies inside the closed box too, the contact is on the face
    // nearest p, with fraction 1. Otherwise it is where the way back from p to q leaves the
    // box, with fraction 1 - t for p + t (q - p); a move shorter than 1e-10 then answers false.
    bool Inside(const Vec3& p, const Vec3& q, ContactRecord* contact) const override;
    void Resize(const Vec3& size) override { SetHalfSize(size); }
    std::unique_ptr<ShapeImplementation> Clone() const override;

    // halfSize := h and boundingRadius := |h|.
    void SetHalfSize(const Vec3& h);
    // -halfSize < p < halfSize on every axis: Inside's first test, which most points fail.
    bool StrictlyWithin(const Vec3& p) const {
        const Vec3& h = halfSize;
        return -h.x < p.x && p.x < h.x && -h.y < p.y && p.y < h.y && -h.z < p.z && p.z < h.z;
    }

    double boundingRadius = 1.7320508075688772;  // |halfSize|
    Vec3 halfSize{1.0, 1.0, 1.0};

    // Inside's contact for a p that is StrictlyWithin; false for a move shorter than 1e-10.
    // Inline, for a collider's box: called through the shape, the test and the contact it
    // returns through memory lengthened every contact's chain of dependent steps.
    bool ContactFromWithin(const Vec3& p, const Vec3& q, ContactRecord& contact) const {
        if (WithinClosed(q)) {
            contact = NearestFaceContact(p);
            return true;
        }
        const Vec3 d = q - p;
        if (d.Length() <= kShortestMove) return false;
        contact = ExitContact(p, d);
        return true;
    }

private:
    static constexpr double kShortestMove = 1e-10;
    static constexpr Vec3 kPlusX{1, 0, 0}, kMinusX{-1, 0, 0};
    static constexpr Vec3 kPlusY{0, 1, 0}, kMinusY{0, -1, 0};
    static constexpr Vec3 kPlusZ{0, 0, 1}, kMinusZ{0, 0, -1};

    bool WithinClosed(const Vec3& p) const {
        const Vec3& h = halfSize;
        return -h.x <= p.x && p.x <= h.x && -h.y <= p.y && p.y <= h.y && -h.z <= p.z && p.z <= h.z;
    }

    // The faces in the order +x, -x, +y, -y, +z, -z; a later face wins only when strictly
    // nearer.
    ContactRecord NearestFaceContact(const Vec3& p) const {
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

    // The nearest face plane ahead on the ray p + t d, t > 0, looked at on the axes in the
    // order y, x, z; a later plane wins only when strictly nearer. p lies strictly inside, so
    // on an axis that d moves along only the plane that d moves towards is crossed at a t
    // above 0 (the other one's distance has the other sign, its t is below 0): one division
    // an axis, not two.
    ContactRecord ExitContact(const Vec3& p, const Vec3& d) const {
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
};
