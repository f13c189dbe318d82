#pragma once

#include "engine/ForcePlacement.h"
#include "engine/ItemFrame.h"
#include "engine/Parameter.h"
#include "engine/ParticleAction.h"
#include "foundation/Vec3.h"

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
//
// The field names are the project-file keywords of the controller; the goal's placement
// (ParentItem, Position, worldOrigin, worldRotation) comes from ForcePlacement. The goal has
// no orientation of its own: Orientation stays (0, 0, 0), so worldRotation is the parent's.
class FlockingAction : public ParticleAction, public ForcePlacement {
public:
    // The defaults; reset at time 0 with the goal at rest.
    FlockingAction();
    // Every value, the region and the derived values; the parent with a reference of its own.
    FlockingAction(const FlockingAction& other) = default;

    // Evaluates every value (and the region while the switch is on) and places the goal;
    // the goal's velocity is its move since the last SetTime over dt (0 for dt 0).
    void SetTime(double t) override;
    // A new history: the goal at rest, the region's motion cleared; then every value at t.
    void Reset(double t) override;
    // Adds the steering acceleration of every live particle in the region.
    void ApplyToGroup(ParticleBuffer& buffer) override;

    Vec3 goalVelocity;  // of worldOrigin over the last step, units per second
    Parameter MinAcceleration{0.0, 0.0, kNoUpperLimit};
    Parameter MaxAcceleration{10.0, 0.0, kNoUpperLimit};
    Parameter MinGoalRadius{0.0, 0.0, kNoUpperLimit};
    Parameter MaxGoalRadius{0.0, 0.0, kNoUpperLimit};
    Parameter FalloffPercentage{0.0, 0.0, 1.0};  // ramp width as a fraction of each radius
    Parameter MinCutoffSpeed{1000.0, 0.0, kNoUpperLimit};
    Parameter MaxCutoffSpeed{1000.0, 0.0, kNoUpperLimit};
    Parameter MaxDivergence{0.0, 0.0, kPi};  // radians
    ItemFrame BoundingShape;
    Parameter BoundingShapeUsage{0.0, 0.0, 1.0};  // see BoundingShapeSwitch
    // Derived in SetTime from the current values.
    double innerFalloff = 0.0;  // MinGoalRadius x FalloffPercentage
    double outerFalloff = 0.0;  // MaxGoalRadius x FalloffPercentage
    double cutoffRange = 0.0;   // MaxCutoffSpeed - MinCutoffSpeed

private:
    // The steering of a particle with the given offset to the goal and velocity, or false
    // when it is left alone.
    bool Steering(const Vec3& toGoal, const Vec3& velocity, double cutoff, Vec3& steering) const;
    bool TowardGoal(const Vec3& toGoal, double distance, const Vec3& velocity, double cutoff, Vec3& steering) const;
    bool AwayFromGoal(const Vec3& toGoal, double distance, const Vec3& velocity, double cutoff, Vec3& steering) const;
    bool WithGoal(const Vec3& velocity, double cutoff, Vec3& steering) const;
};
