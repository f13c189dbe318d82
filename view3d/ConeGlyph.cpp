/*
 * Computes a ring of directions once at construction and turns it into two-sided triangles at each
 * draw.
 */
#include "view3d/ConeGlyph.h"

#include <cmath>

#include "view3d/View3D.h"

ConeGlyph::ConeGlyph(uint16_t segments, double halfAngle) : segments_(segments), halfAngle_(halfAngle) {
    ring_.reserve(segments_ + 1u);
    const double s = std::sin(halfAngle_);
    const double c = std::cos(halfAngle_);
    for (uint16_t i = 0; i < segments_; ++i) {
        const double t = 2.0 * i * kPi / segments_;
        ring_.push_back({s * std::cos(t), s * std::sin(t), c});
    }
    // Copying the first point, not computing it at 2 pi, closes the cone without a rounding gap.
    // With no segments the single point +z remains and Draw adds nothing.
    ring_.push_back(segments_ > 0 ? ring_.front() : Vec3{0.0, 0.0, 1.0});
}

// Each segment is added facing both ways, since the cone is seen from inside and out.
void ConeGlyph::Draw(View3D& view) const {
    PrimitiveBuffer& buffer = view.Primitives();
    const Vec3 apex{};
    for (uint16_t i = 0; i < segments_; ++i) {
        const Vec3& a = ring_[i];
        const Vec3& b = ring_[i + 1u];
        // For half angles below 90 degrees this points towards the axis; the reversed triangle
        // needs the opposite normal.
        Vec3 normal = a.Cross(b - a);
        normal.Normalize();
        buffer.AddFlatTriangle(apex, a, b, normal);
        buffer.AddFlatTriangle(apex, b, a, normal.Negated());
    }
}
