#include "engine/FlockingAction.h"

#include <cmath>

#include "engine/BoundingShapeSwitch.h"
#include "engine/ParticleBuffer.h"
#include "foundation/Matrix.h"
#include "foundation/Random.h"

namespace {

constexpr double kTolerance = 1e-10;

// Turns a by a random angle alpha of up to maxDivergence (the first draw) toward a random
// direction beta about +Z (the second draw): (X, Y, Z) is the unit vector alpha away from
// +Z, A turns about y by its heading, B about x by its pitch, and A x B takes +Z onto it.
Vec3 Diverge(const Vec3& a, double maxDivergence) {
    const double alpha = RandomNext() * maxDivergence / kRandomModulus;
    const double beta = RandomAngle();
    const double x = std::cos(beta) * std::sin(alpha);
    const double y = std::sin(beta) * std::sin(alpha);
    const double z = std::cos(alpha);
    const double r = std::sqrt(x * x + z * z);
    Matrix3 heading;
    if (r > kTolerance) heading = Matrix3{{{z / r, 0, x / r}, {0, 1, 0}, {-x / r, 0, z / r}}};
    const Matrix3 pitch{{{1, 0, 0}, {0, r, y}, {0, -y, r}}};
    return (heading * pitch).TransformVector(a);
}

}  // namespace

FlockingAction::FlockingAction() {
    order = ActionOrder::kForces;
    FlockingAction::Reset(0.0);
}

void FlockingAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    Position.Evaluate(t);
    MaxDivergence.Evaluate(t);
    MinAcceleration.Evaluate(t);
    MaxAcceleration.Evaluate(t);
    MinGoalRadius.Evaluate(t);
    MaxGoalRadius.Evaluate(t);
    FalloffPercentage.Evaluate(t);
    MinCutoffSpeed.Evaluate(t);
    MaxCutoffSpeed.Evaluate(t);
    BoundingShapeSwitch::Evaluate(BoundingShapeUsage, BoundingShape, t);
    innerFalloff = MinGoalRadius.value * FalloffPercentage.value;
    outerFalloff = MaxGoalRadius.value * FalloffPercentage.value;
    cutoffRange = MaxCutoffSpeed.value - MinCutoffSpeed.value;
    // The goal's velocity needs the origin of the previous time, so it is kept before placing.
    const Vec3 previous = worldOrigin;
    Place();
    goalVelocity = std::fabs(dt) > kTolerance ? (worldOrigin - previous) / dt : Vec3{};
}

// With dt 0 the SetTime inside gives a goal at rest.
void FlockingAction::Reset(double t) {
    BoundingShape.Reset(t);
    ParticleAction::Reset(t);
}

void FlockingAction::ApplyToGroup(ParticleBuffer& buffer) {
    const double minimumCutoff = MinCutoffSpeed.value;
    const double maxDivergence = MaxDivergence.value;
    const BoundingShapeSwitch::Region region(BoundingShapeUsage, BoundingShape);
    for (ParticleRecord& record : buffer.Records()) {
        if (!IsLive(record) || region.Excludes(record.position)) continue;
        // One draw for every particle in play, steered or not.
        const double cutoff = minimumCutoff + cutoffRange * RandomNext() / kRandomModulus;
        Vec3 steering;
        if (!Steering(worldOrigin - record.position, record.velocity, cutoff, steering)) continue;
        if (maxDivergence > 0.0) steering = Diverge(steering, maxDivergence);
        record.acceleration += steering;
    }
}

bool FlockingAction::Steering(const Vec3& toGoal, const Vec3& velocity, double cutoff, Vec3& steering) const {
    const double distance = toGoal.Length();
    if (distance > MaxGoalRadius.value) return TowardGoal(toGoal, distance, velocity, cutoff, steering);
    if (distance < MinGoalRadius.value) return AwayFromGoal(toGoal, distance, velocity, cutoff, steering);
    return WithGoal(velocity, cutoff, steering);
}

// Beyond the outer radius: toward the goal, rising from MinAcceleration at the radius to
// MaxAcceleration at the end of the ramp; left alone when it already approaches faster than
// its cutoff. The division happens only inside the ramp, where outerFalloff > 0.
bool FlockingAction::TowardGoal(const Vec3& toGoal, double distance, const Vec3& velocity, double cutoff,
                                Vec3& steering) const {
    if (distance <= kTolerance) return false;
    const Vec3 n = toGoal / distance;
    if (velocity.Dot(n) > cutoff) return false;
    const double low = MinAcceleration.value;
    const double high = MaxAcceleration.value;
    const double radius = MaxGoalRadius.value;
    const double magnitude =
        distance < radius + outerFalloff ? low + (high - low) * (distance - radius) / outerFalloff : high;
    steering = n * magnitude;
    return true;
}

// Within the inner radius: away from the goal, with the mirrored ramp inside the radius;
// left alone when it already moves away faster than its cutoff.
bool FlockingAction::AwayFromGoal(const Vec3& toGoal, double distance, const Vec3& velocity, double cutoff,
                                  Vec3& steering) const {
    if (distance <= kTolerance) return false;
    const Vec3 n = toGoal / distance;
    if (velocity.Dot(n) < -cutoff) return false;
    const double low = MinAcceleration.value;
    const double high = MaxAcceleration.value;
    const double radius = MinGoalRadius.value;
    const double magnitude =
        distance > radius - innerFalloff ? low + (high - low) * (radius - distance) / innerFalloff : high;
    steering = n * -magnitude;
    return true;
}

// In the shell: the acceleration that brings the particle's velocity along the goal's motion
// to the goal's velocity in one step, kept between the two accelerations (a zero correction
// stays zero). Left alone while the goal rests, and when the particle's speed in the goal's
// direction is already above its cutoff.
bool FlockingAction::WithGoal(const Vec3& velocity, double cutoff, Vec3& steering) const {
    const Vec3 g = goalVelocity;
    const double speed = g.Length();
    if (speed <= 0.0 || dt <= 0.0) return false;
    const double along = velocity.Dot(g);
    if (along / speed > cutoff) return false;
    const Vec3 p = g * along / g.Dot(g);
    Vec3 a = (g - p) / dt;
    const double m = a.Length();
    if (m > MaxAcceleration.value) {
        a = a * MaxAcceleration.value / m;
    } else if (m < MinAcceleration.value && m != 0.0) {
        a = a * MinAcceleration.value / m;
    }
    steering = a;
    return true;
}
