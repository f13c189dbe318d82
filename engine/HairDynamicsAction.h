#pragma once

#include <cstdint>
#include <span>

#include "engine/ParticleAction.h"
#include "engine/ParticleRecord.h"
#include "foundation/Vec3.h"

class HairAction;

// The strand constraints of a Hair emitter, run with the forces: at every sub-step it holds
// (or releases) each strand's newest particle at its root and, with constraints on, adds a
// linear spring along every segment and an angular spring that bends each segment towards
// the one before it. It acts on its owner's linked groups; its own links and enabled flag are
// not used. Register it with the Simulation beside its owner; link it to nothing.
class HairDynamicsAction : public ParticleAction {
public:
    explicit HairDynamicsAction(HairAction& owner) : owner(&owner) { order = ActionOrder::kForces; }
    // A copy would act for the wrong emitter: a copied HairAction makes its own.
    HairDynamicsAction(const HairDynamicsAction&) = delete;

    // While the owner is enabled: the strand step on every group the owner is linked to whose
    // simulate flag is above 0 and whose weight exceeds kLinkWeightTolerance.
    void ApplyToLinkedGroups() override;

    HairAction* const owner;  // contains this action

private:
    void StepStrands(ParticleBuffer& buffer) const;
    // The springs along the chain from the newest particle to the tip; axis is the strand's
    // emission direction, which the first segment bends towards.
    void AddSprings(ParticleBuffer& buffer, uint32_t newest, Vec3 axis) const;
};
