#include "engine/ItemFrame.h"

namespace {

constexpr double kTolerance = 1e-10;

double DivideOrZero(double value, double divisor) { return divisor == 0.0 ? 0.0 : value / divisor; }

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
    const Vec3 turned = inverseOrientation.RotateVector(d);
    if (shape.Type() != ShapeType::Object) return turned;
    const Vec3 size = Size.Values();
    return {DivideOrZero(turned.x, size.x), DivideOrZero(turned.y, size.y), DivideOrZero(turned.z, size.z)};
}

Vec3 ItemFrame::FromShapeSpace(const Vec3& localPoint) const {
    if (shape.Type() == ShapeType::Sphere) return localPoint + worldPosition;
    if (shape.Type() != ShapeType::Object) return worldOrientation.RotateVector(localPoint) + worldPosition;
    const Vec3 size = Size.Values();
    const Vec3 scaled{localPoint.x * size.x, localPoint.y * size.y, localPoint.z * size.z};
    return worldOrientation.RotateVector(scaled) + worldPosition;
}
