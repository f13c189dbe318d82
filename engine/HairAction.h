#pragma once

#include <vector>

#include "engine/FountainAction.h"
#include "engine/HairDynamicsAction.h"

// One strand's root, drawn once on the source: every particle of the strand is born there.
struct HairStrand {
    Vec3 rootPoint;              // in the source's own space
    uint32_t rootColor = 0;      // the sample's colour, used when UseSourceColor is on
    float growthScale = 1.0f;    // factor on every growth velocity of the strand
    Quaternion rootOrientation;  // the sample's orientation
};

// The Hair controller's physics: a Fountain whose particles grow NumRoots strands from
// fixed roots. Each new particle of a strand is born on the root (frozen there when
// AnchorRoots is on) and releases the particle born before it, which leaves with an emission
// velocity. Strands are chains through chainLink from the newest particle (at the root) to
// the oldest (the tip). The dynamics member holds the strands together; register both
// actions with the Simulation and link only this one to the groups.
class HairAction : public FountainAction {
public:
    // The Fountain's, with BirthRate 30 segments per second per strand, speeds and spread 0,
    // UseStrands on; no strands until NumRoots is set and MakeChains runs.
    HairAction();
    // Every value; new strands with new roots drawn on the copied source; dynamics of its own.
    HairAction(const HairAction& other);

    // The Fountain's, then the four hair values at t; each strand grows the Fountain's count,
    // so birthCount becomes NumRoots x that (kept to what 32 bits hold).
    void SetTime(double t) override;
    // NumRoots empty strands in every group, each with a new root: one source sample per
    // strand, in order.
    void MakeChains() override;
    // WholeGroup: a particle starts on its strand's root, one birth after another.
    RecordAccess Access() const override { return RecordAccess::WholeGroup; }

    const std::vector<HairStrand>& Strands() const { return roots_; }

    Parameter UseConstraints{1.0, 0.0, 1.0};         // above 0: rest lengths and springs
    Parameter LinearStrength{100.0, 0.0, kUnlimitedHigh};  // along each segment
    Parameter AngularStrength{10.0, 0.0, kUnlimitedHigh};  // bending
    Parameter AnchorRoots{1.0, 0.0, 1.0};             // above 0: newest particles frozen on their roots
    HairDynamicsAction dynamics{*this};

protected:
    // The new particle on the root of the current strand; the strand's previous newest
    // particle is released with an emission velocity. Without a strand the record stays free.
    void InitParticle(ParticleBuffer& buffer, uint32_t index) override;

private:
    void Release(ParticleRecord& particle, ParticleDetails& details, const HairStrand& strand);

    std::vector<HairStrand> roots_;  // one per strand, beside the strands' state per group
};
