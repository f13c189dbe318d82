/*
 * Evaluates a bounding shape's placement at a time, then tests world points against it. Evaluate
 * fills the shape size, placement, cached inverses and degenerate flag that Contains reads, so a
 * changed parameter has no effect on Contains before the next evaluation, Negate excepted once its
 * value is set.
 */
#include "engine/ItemFrame.h"

namespace {

constexpr double kTolerance = 1e-10;

}  // namespace

ItemFrame::ItemFrame() { Evaluate(0.0); }

void ItemFrame::Evaluate(double t) {
    // Must precede Place, which divides the movement by the dt set here.
    AdvanceTo(t);
    Position.Evaluate(t);
    Orientation.Evaluate(t);
    Size.Evaluate(t);
    Negate.Evaluate(t);
    const Vec3 size = Size.Values();
    shape.Resize(size);
    Place();
    CacheRotations();
    // Written as a negated test so that a NaN size also counts as degenerate.
    degenerate = !(size.x >= kTolerance && size.y >= kTolerance && size.z >= kTolerance);
}

void ItemFrame::Reset(double t) {
    ClearMotion(t);
    Evaluate(t);
}

bool ItemFrame::Contains(const Vec3& worldPoint) const {
    bool inside = false;
    if (!degenerate) {
        const Vec3 local = ToShapeSpace(worldPoint);
        inside = shape.Inside(local, local, nullptr);
    }
    return Negate.value != 0.0 ? !inside : inside;
}

void ItemFrame::CacheRotations() {
    worldInverse_ = worldOrientation.Inverse();
    inverseInverse_ = inverseOrientation.Inverse();
    // Both orientations are then unrotated: the inverse of (1, 0, 0, 0) is (1, -0, -0, -0).
    unrotated_ = worldOrientation.w == 1.0 && worldOrientation.x == 0.0 && worldOrientation.y == 0.0 &&
                 worldOrientation.z == 0.0;
}

Vec3 ItemFrame::TurnByProducts(const Quaternion& q, const Quaternion& inverse, const Vec3& v) {
    return q.RotateVector(v, inverse);
}
