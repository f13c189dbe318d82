#include "engine/ForceFieldAction.h"

#include <cmath>

#include "engine/BoundingShapeSwitch.h"
#include "engine/ParticleBuffer.h"

namespace {

// How far a particle is from the field whose origin and axis n are given, and the unit
// direction of the push. Only a positive distance pushes: the direction is left unset
// otherwise (a particle on a point or a line has none).
struct FieldDistance {
    double distance = 0.0;
    Vec3 direction;
};

FieldDistance DistanceFrom(ForceFieldShape shape, const Vec3& position, const Vec3& origin, const Vec3& n) {
    const Vec3 d = position - origin;
    FieldDistance result;
    if (shape == ForceFieldShape::Plane) {
        // Signed: positive on the side the normal points to.
        result.distance = d.Dot(n);
        result.direction = n;
        return result;
    }
    // A line's push is along the particle's perpendicular offset from its nearest point.
    const Vec3 offset = shape == ForceFieldShape::Line ? position - (origin + n * d.Dot(n)) : d;
    result.distance = offset.Length();
    if (result.distance > 0.0) result.direction = offset / result.distance;
    return result;
}

}  // namespace

ForceFieldAction::ForceFieldAction() {
    order = ActionOrder::kForces;
    Strength.value = 1.0;
    FalloffExponent.value = -3.0;
    Reset(0.0);
}

void ForceFieldAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    Position.Evaluate(t);
    Orientation.Evaluate(t);
    Strength.Evaluate(t);
    FalloffExponent.Evaluate(t);
    BoundingShapeSwitch::Evaluate(BoundingShapeUsage, BoundingShape, t);
    negligible = std::fabs(Strength.value) < kNegligibleFieldStrength;
    Place();
}

// The placement needs no clearing: SetTime derives it afresh.
void ForceFieldAction::Reset(double t) {
    ParticleAction::Reset(t);
    BoundingShape.Reset(t);
}

void ForceFieldAction::ApplyToGroup(ParticleBuffer& buffer) {
    if (negligible) return;
    // A point has no direction of its own: its placement's rotation is ignored.
    const ForceFieldShape shape = FieldShape;
    const Vec3 n = shape == ForceFieldShape::Point ? Vec3{0.0, 0.0, 1.0} : worldRotation.RotateVector({0.0, 0.0, 1.0});
    const Vec3 origin = worldOrigin;
    const double strength = Strength.value;
    const double exponent = FalloffExponent.value;
    const BoundingShapeSwitch::Region region(BoundingShapeUsage, BoundingShape);
    for (ParticleRecord& record : buffer.Records()) {
        if (!IsLive(record)) continue;
        if (region.Excludes(record.position)) continue;
        const FieldDistance field = DistanceFrom(shape, record.position, origin, n);
        if (field.distance <= 0.0) continue;
        // The 1 keeps the push finite at the field: Strength just off it.
        record.acceleration += field.direction * strength * std::pow(field.distance + 1.0, exponent);
    }
}
