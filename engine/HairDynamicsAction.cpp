#include "engine/HairDynamicsAction.h"

#include <algorithm>
#include <bit>

#include "engine/HairAction.h"
#include "engine/ParticleBuffer.h"

namespace {

// Lengths, strengths and bends at or below this count as none.
constexpr double kTolerance = 1e-10;

}  // namespace

void HairDynamicsAction::ApplyToLinkedGroups() {
    // Reaches asks the owner's enable flag too: a Hair switched off holds no strand.
    for (const auto& link : owner->links)
        if (owner->Reaches(*link)) StepStrands(*link->group);
}

void HairDynamicsAction::StepStrands(ParticleBuffer& buffer) const {
    const GroupStrands* strands = owner->StrandsIn(buffer);
    if (strands == nullptr) return;
    const std::span<ParticleRecord> records = buffer.Records();
    const std::vector<HairStrand>& roots = owner->Strands();
    const bool anchored = owner->AnchorRoots.value > 0.0;
    const bool constrained = owner->UseConstraints.value > kTolerance;
    const size_t strandCount = std::min(roots.size(), strands->links.size());
    for (size_t s = 0; s < strandCount; ++s) {
        const ChainLink& link = strands->links[s];
        if (link.lastIndex < 0 || static_cast<uint32_t>(link.lastIndex) >= records.size()) continue;
        const uint32_t newest = static_cast<uint32_t>(link.lastIndex);
        ParticleRecord& root = records[newest];
        // The record was freed and now holds another particle: this strand has nothing here.
        if (IsLive(root) && std::bit_cast<uint32_t>(root.birthTime) != std::bit_cast<uint32_t>(link.lastBirthTime))
            continue;
        // The root follows a moving source; its velocity and previous position are left alone.
        if (anchored)
            root.position = owner->Source.worldMatrix.TransformPoint(roots[s].rootPoint);
        else
            root.flags &= ~kFrozenFlag;
        if (!constrained) continue;
        const Vec3 axis = owner->EmissionRotation(roots[s].rootOrientation).RotateVector({0.0, 0.0, 1.0});
        AddSprings(buffer, newest, axis);
    }
}

// The springs act on accelerations only: no mass, no damping. The linear spring pulls both
// ends of a segment towards its rest length; the angular one pushes the outer end alone,
// across the segment towards the direction of the segment before it, by t = (1 - cos) / 2.
void HairDynamicsAction::AddSprings(ParticleBuffer& buffer, uint32_t newest, Vec3 axis) const {
    const std::span<ParticleRecord> records = buffer.Records();
    const double linear = owner->LinearStrength.value;
    const double angular = owner->AngularStrength.value;
    uint32_t inner = newest;
    int32_t outer = records[inner].chainLink;
    // A chain holds each record at most once, so it has fewer links than the group has
    // records; a cycle of links ends there instead of looping for ever.
    for (size_t steps = 0; steps < records.size(); ++steps) {
        if (outer < 0 || static_cast<uint32_t>(outer) >= records.size()) break;
        ParticleRecord& out = records[static_cast<uint32_t>(outer)];
        if (!IsLive(out)) break;
        ParticleRecord& in = records[inner];
        const Vec3 d = out.position - in.position;
        const double length = d.Length();
        if (length > kTolerance) {
            if (linear > kTolerance) {
                const double restLength = buffer.Details()[static_cast<uint32_t>(outer)].strandParameter;
                const double f = -linear * (length - restLength) / length;
                out.acceleration += d * f;
                in.acceleration -= d * f;
            }
            const Vec3 u = d / length;
            const double bend = (1.0 - u.Dot(axis)) * 0.5;
            if (angular > kTolerance && bend > kTolerance) {
                Vec3 across = u.Cross(axis).Cross(u);
                across.Normalize();
                out.acceleration += across * (bend * angular / length);
            }
            axis = u;
        }
        inner = static_cast<uint32_t>(outer);
        outer = out.chainLink;
    }
}
