#include "engine/AvoidAction.h"

#include <cassert>

#include "engine/CollisionAction.h"
#include "engine/ContactRecord.h"
#include "engine/ParticleBuffer.h"
#include "engine/ParticleRecord.h"

namespace {

constexpr double kTolerance = 1e-10;

}  // namespace

void AvoidAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    AvoidTime.Evaluate(t);
    AvoidStrength.Evaluate(t);
}

void AvoidAction::ApplyToLinkedGroups() {
    assert(collision != nullptr);
    if (!enabled) return;
    for (const auto& link : collision->links)
        if (collision->Reaches(*link)) ApplyToGroup(*link->group);
}

void AvoidAction::ApplyToGroup(ParticleBuffer& buffer) {
    assert(collision != nullptr);
    for (ParticleRecord& record : buffer.Records())
        if (IsLive(record)) AvoidParticle(record);
}

// The push falls off linearly along the look-ahead path: full strength when the surface is
// met at once, none when it is met only at the end.
void AvoidAction::AvoidParticle(ParticleRecord& record) const {
    if (AvoidTime.value <= kTolerance || record.velocity.Length() <= kTolerance) return;
    const ItemFrame& frame = collision->BoundingShape;
    // A flat collider has no inside to avoid, and its normals would divide by a zero size.
    if (frame.degenerate) return;
    const Vec3 p0 = frame.ToShapeSpace(record.position);
    const Vec3 p1 = frame.ToShapeSpace(record.position + record.velocity * AvoidTime.value);
    ContactRecord contact;
    if (!frame.shape.Inside(p1, p0, &contact)) return;
    record.acceleration += collision->NormalToWorld(contact.normal) * (AvoidStrength.value * (1.0 - contact.fraction));
}
