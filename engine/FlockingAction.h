#pragma once

#include <limits>

#include "engine/ItemFrame.h"
#include "engine/Parameter.h"
#include "engine/ParticleAction.h"
#include "engine/VectorParameter.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

class LayoutItem;

// The physics of the Flocking & Swarming controller: particles are steered toward a goal
// point. Beyond MaxGoalRadius they are accelerated toward it, within MinGoalRadius pushed
// away from it, and in the shell between the two made to follow the goal's own motion.
// Accelerations lie between MinAcceleration and MaxAcceleration, with linear ramps of
// FalloffPercentage of each radius beyond the radii; a random cutoff speed per particle
// stops the steering of particles that already move fast enough, and a random divergence
// turns each steering acceleration by up to MaxDivergence, which spreads the swarm.
//
// Random draws, in record order: one cutoff per particle in play, then two for the
// divergence of each particle steered while MaxDivergence is above 0.
class FlockingAction : public ParticleAction {
public:
    // The defaults; evaluated at time 0 with a goal at rest.
    FlockingAction();
    // The values, the region and the derived placement. Not the parent: the copy starts
    // without one, and its owner gives it the parent with a reference of its own.
    FlockingAction(const FlockingAction& other);

    // Evaluates every value (and the region while the switch is on) and places the goal;
    // the goal's velocity is its move since the last SetTime over dt (0 for dt 0).
    void SetTime(double t) override;
    // A new history: the goal at rest, the region's motion cleared; then every value at t.
    void Reset(double t) override;
    // Adds the steering acceleration of every live particle in the region.
    void ApplyToGroup(ParticleBuffer& buffer) override;

    static constexpr double kUnlimited = std::numeric_limits<double>::max();

    // The derived placement of the goal, as last set: what the goal marker is drawn from.
    Vec3 worldOrigin;
    Vec3 goalVelocity;          // units per second
    Quaternion worldRotation;   // the parent's; the goal has no rotation of its own
    LayoutItem* ParentItem = nullptr;  // not owned: its holder keeps a registry reference
    VectorParameter Position;   // the goal, relative to the parent (or the world)
    Parameter MinAcceleration{0.0, 0.0, kUnlimited};
    Parameter MaxAcceleration{10.0, 0.0, kUnlimited};
    Parameter MinGoalRadius{0.0, 0.0, kUnlimited};
    Parameter MaxGoalRadius{0.0, 0.0, kUnlimited};
    Parameter FalloffPercentage{0.0, 0.0, 1.0};  // ramp width as a fraction of each radius
    Parameter MinCutoffSpeed{1000.0, 0.0, kUnlimited};
    Parameter MaxCutoffSpeed{1000.0, 0.0, kUnlimited};
    Parameter MaxDivergence{0.0, 0.0, kPi};  // radians
    ItemFrame BoundingShape;
    Parameter BoundingShapeUsage{0.0, 0.0, 1.0};  // see BoundingShapeSwitch
    // Derived in SetTime from the current values.
    double innerFalloff = 0.0;  // MinGoalRadius x FalloffPercentage
    double outerFalloff = 0.0;  // MaxGoalRadius x FalloffPercentage
    double cutoffRange = 0.0;   // MaxCutoffSpeed - MinCutoffSpeed

private:
    void PlaceGoal();
    // The steering of a particle with the given offset to the goal and velocity, or false
    // when it is left alone.
    bool Steering(const Vec3& toGoal, const Vec3& velocity, double cutoff, Vec3& steering) const;
    bool TowardGoal(const Vec3& toGoal, double distance, const Vec3& velocity, double cutoff, Vec3& steering) const;
    bool AwayFromGoal(const Vec3& toGoal, double distance, const Vec3& velocity, double cutoff, Vec3& steering) const;
    bool WithGoal(const Vec3& velocity, double cutoff, Vec3& steering) const;
};
