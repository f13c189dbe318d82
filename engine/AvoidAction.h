#pragma once

#include <limits>

#include "engine/Parameter.h"
#include "engine/ParticleAction.h"

class CollisionAction;
struct ParticleRecord;

// Looks ahead for the Collision controller: a particle that would be inside the collider
// after AvoidTime seconds at its present velocity is pushed away along the surface normal,
// the harder the nearer the surface lies on its way. Runs with the forces.
class AvoidAction : public ParticleAction {
public:
    // Order key kForces; avoidance off (AvoidTime 0).
    AvoidAction() { order = ActionOrder::kForces; }
    AvoidAction(const AvoidAction& other) = default;

    // The base's, then AvoidTime and AvoidStrength at t. The collider's frame is evaluated by
    // the CollisionAction's own SetTime, which the Simulation calls before any action acts.
    void SetTime(double t) override;
    // While enabled: ApplyToGroup for every group the collider reaches (its links, their
    // weights and its enable flag), so that a group the collider leaves alone is not avoided
    // either. The avoidance's own links are not used.
    void ApplyToLinkedGroups() override;
    // AvoidParticle for every live record.
    void ApplyToGroup(ParticleBuffer& buffer) override;
    // Nothing while AvoidTime is at most 1e-10, the particle is (nearly) still or the
    // collider's frame is degenerate; otherwise adds the push to the acceleration when the
    // look-ahead point lies inside the collider.
    void AvoidParticle(ParticleRecord& record) const;

    Parameter AvoidTime{0.0, 0.0, std::numeric_limits<double>::max()};  // seconds of look-ahead
    Parameter AvoidStrength{1.0, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};  // units per second squared
    // The collider avoided; set by the item that owns both actions and outlives this one.
    const CollisionAction* collision = nullptr;
};
