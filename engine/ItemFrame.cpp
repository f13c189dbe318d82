#include "engine/ItemFrame.h"

namespace {

constexpr double kTolerance = 1e-10;

}  // namespace

ItemFrame::ItemFrame() { Evaluate(0.0); }

void ItemFrame::Evaluate(double t) {
    AdvanceTo(t);
    Position.Evaluate(t);
    Orientation.Evaluate(t);
    Size.Evaluate(t);
    Negate.Evaluate(t);
    const Vec3 size = Size.Values();
    shape.Resize(size);
    Place();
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

Vec3 ItemFrame::ToShapeSpace(const Vec3& worldPoint) const {
    const Vec3 d = worldPoint + negatedPosition;
    if (shape.Type() == ShapeType::Sphere) return d;
    return inverseOrientation.RotateVector(d);
}

Vec3 ItemFrame::FromShapeSpace(const Vec3& localPoint) const {
    if (shape.Type() == ShapeType::Sphere) return localPoint + worldPosition;
    return worldOrientation.RotateVector(localPoint) + worldPosition;
}
