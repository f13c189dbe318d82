#include "engine/WindAction.h"

#include <cmath>

#include "engine/BoundingShapeSwitch.h"
#include "engine/ParticleBuffer.h"
#include "foundation/Random.h"

namespace {

// A gust: a random vector in world space (not about the wind's axis) of length up to
// |turbulence x forward|, from three draws in the order length, theta, phi.
Vec3 Gust(double turbulence, double forward) {
    const double m = RandomNext() * turbulence * forward / kRandomModulus;
    const double theta = RandomAngle();
    const double phi = RandomAngle();
    return {m * std::cos(phi) * std::sin(theta), m * std::sin(phi) * std::sin(theta), m * std::cos(theta)};
}

}  // namespace

WindAction::WindAction() {
    order = ActionOrder::kForces;
    ForwardStrength.value = 5.0;
    Reset(0.0);
}

void WindAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    Position.Evaluate(t);
    Orientation.Evaluate(t);
    Turbulence.Evaluate(t);
    ForwardStrength.Evaluate(t);
    SwirlStrength.Evaluate(t);
    InwardStrength.Evaluate(t);
    BoundingShapeSwitch::Evaluate(UseBoundingShape, BoundingShape, t);
    Place();
    axis = worldRotation.RotateVector({0.0, 0.0, 1.0});
}

// The placement and the axis need no clearing: SetTime derives them afresh.
void WindAction::Reset(double t) {
    BoundingShape.Reset(t);
    ParticleAction::Reset(t);
}

void WindAction::ApplyToGroup(ParticleBuffer& buffer) {
    const double turbulence = Turbulence.value;
    const double forward = ForwardStrength.value;
    const double swirl = SwirlStrength.value;
    const double inward = InwardStrength.value;
    const Vec3 origin = worldOrigin;
    const Vec3 along = axis;
    const Vec3 push = along * forward;
    const BoundingShapeSwitch::Region region(UseBoundingShape, BoundingShape);
    for (ParticleRecord& record : buffer.Records()) {
        if (!IsLive(record)) continue;
        if (region.Excludes(record.position)) continue;
        Vec3 a = push;
        if (turbulence != 0.0) a += Gust(turbulence, forward);
        // r x axis is the particle's offset from the axis turned a quarter turn about it (its
        // length is the distance from the axis); crossed with the axis again it is minus that
        // offset, so a positive InwardStrength pulls toward the axis line.
        const Vec3 around = (record.position - origin).Cross(along);
        if (swirl != 0.0) a += around * swirl;
        if (inward != 0.0) a += around.Cross(along) * inward;
        record.acceleration += a;
    }
}
