#pragma once

#include <cstdint>
#include <vector>

#include "engine/Octree.h"
#include "engine/PairForceAction.h"

// The physics of the Particle Field controller: the pair law over the particles of each
// linked group on its own (particles of different groups never interact), found through an
// octree rebuilt at every application. Every pair within reach is summed exactly, so each
// pair's forces are equal and opposite and the result does not depend on the tree's layout.
class ParticleFieldAction : public PairForceAction {
public:
    ParticleFieldAction() = default;
    // The law's values and the region; the tree and the scratch lists are the copy's own.
    ParticleFieldAction(const ParticleFieldAction& other) : PairForceAction(other) {}

    // For every live particle inside the region (while the switch is on): acceleration -=
    // the sum of ForceLaw over every other such particle of the buffer, all from the
    // positions at the start of the call. Allocates nothing once the scratch lists and the
    // tree have grown to the buffer's size.
    void ApplyToGroup(ParticleBuffer& buffer) override;
    // With Rh = 2 HappyRadius and Rc = Reach(): zero at Rc or beyond and within 1e-10
    // (coincident particles do not interact); below Rh a repulsion along d falling from
    // RepelStrength at contact to 0 at Rh; from Rh to Rc an attraction rising from 0 to
    // AttractStrength just inside Rc. `final`: the tree's query calls it directly.
    Vec3 ForceLaw(const Vec3& d, double dist) const final;

private:
    std::vector<uint32_t> collected_;  // indices of the records that take part
    std::vector<Vec3> positions_;      // their positions, in the same order
    Octree tree_;
};
