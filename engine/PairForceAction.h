#pragma once

#include "engine/ItemFrame.h"
#include "engine/Parameter.h"
#include "engine/ParticleAction.h"
#include "foundation/Vec3.h"

// Forces between the particles of one group. Each particle is a sphere of the happy radius
// (where it is content) inside a sphere of the cutoff radius (how far it reaches), so two
// particles interact by the sum of two radii: closer than twice the happy radius they repel,
// up to twice the cutoff radius they attract, beyond that they ignore each other. This base
// holds the values of the law; a subclass supplies the law and finds the pairs.
class PairForceAction : public ParticleAction {
public:
    PairForceAction();

    // Evaluates the switch (and the region while it is on), then the six values of the law.
    void SetTime(double t) override;
    // Starts the region's motion history at t, then takes every value at t.
    void Reset(double t) override;

    // The acceleration that the other particle (at d from the one pushed, dist = |d|)
    // exerts, to be subtracted from the pushed particle's acceleration: along d, so a
    // positive result repels. Units of the strengths, per second squared.
    virtual Vec3 ForceLaw(const Vec3& d, double dist) const = 0;

    // Twice CutoffRadius: no pair at this distance or farther interacts.
    double Reach() const { return 2.0 * CutoffRadius.value; }

    Parameter CutoffRadius{0.1, 0.0, kNoUpperLimit};     // units
    Parameter HappyRadius{0.05, 0.0, kNoUpperLimit};     // units
    Parameter RepelStrength{1.0, 0.0, kNoUpperLimit};    // at contact
    Parameter RepelFalloff{3.0, 1.0, kNoUpperLimit};     // exponent
    Parameter AttractStrength{1.0, 0.0, kNoUpperLimit};  // just inside the reach
    Parameter AttractFalloff{3.0, 1.0, kNoUpperLimit};   // exponent
    ItemFrame BoundingShape;
    Parameter UseBoundingShape{0.0, 0.0, 1.0};  // see BoundingShapeSwitch
};
