#pragma once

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

private:
    ContactRecord NearestFaceContact(const Vec3& p) const;
    ContactRecord ExitContact(const Vec3& p, const Vec3& d) const;
};
