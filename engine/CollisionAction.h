#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/ItemFrame.h"
#include "engine/Parameter.h"
#include "engine/RecordAction.h"
#include "foundation/Vec3.h"

class BoxShape;
struct ContactRecord;
struct ParticleCollision;
struct ParticleRecord;

// Makes particles bounce off, slide along or stick to a solid placed by an item frame. Runs
// after the position integration: every live particle whose new position lies inside the
// shape is put back on the surface where its path met it, its velocity relative to the
// surface is reflected with Elasticity and slowed by Roughness, it may stick, and it takes the
// collision time and colour. Stuck particles are frozen and ride with the moving, turning
// collider until their velocity and the surface's part by Stickiness or more.
class CollisionAction : public RecordAction {
    static constexpr double kNoLimit = std::numeric_limits<double>::max();

public:
    // Order key kCollision; the frame reset and the values evaluated at time 0.
    CollisionAction();
    // The frame, the values and the colour; no particle is stuck to the copy.
    CollisionAction(const CollisionAction& other);

    // The base's, then the frame and the five values at t.
    void SetTime(double t) override;
    // The frame restarts its history at time 0 (then SetTime(t) evaluates it at t); every
    // stuck particle is forgotten (its record is left as it is: the buffers are reset too).
    void Reset(double t) override;
    // The buffer's stuck particles are let go (frozen bit cleared) and forgotten.
    void UnlinkGroup(ParticleBuffer& buffer) override;
    // WholeGroup while a particle is stuck or Stickiness could stick one (the stuck pass
    // moves records of every linked group), EachRecord otherwise.
    RecordAccess Access() const override;
    // The stuck pass, at the first call of a sub-step; then, for every live record of the
    // range in index order, the contact passes (a particle that is not frozen and could touch
    // the shape; one that did not touch it loses its contact record) and the collision
    // colour's fade.
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;

    // The velocity of the collider's surface at a world point: the frame's linear velocity
    // plus its angular velocity crossed with the point's offset from the frame's origin.
    Vec3 SurfaceVelocity(const Vec3& worldPoint) const;
    // A shape-space contact normal in world space: a sphere's as it is, a box's and an
    // ellipsoid's turned by the frame's rotation, an object's divided by the frame's size,
    // normalised and turned. Not for a degenerate frame.
    Vec3 NormalToWorld(const Vec3& normal) const;

    // The particles stuck now, from every linked group.
    size_t StuckCount() const { return stuck_.size(); }

    ItemFrame BoundingShape;                        // the collider
    Parameter AlwaysResetCollisionAge{0.0, 0.0, 1.0};  // above 0: every contact restarts the collision time
    uint32_t Color = 0x000000ffu;                   // laid over a particle at a contact (0xTTBBGGRR)
    Parameter ColorDuration{0.5, 0.0, kNoLimit};    // seconds the colour takes to fade; up to 1e-10 lays none
    Parameter Elasticity{0.5, 0.0, kNoLimit};       // the approaching normal speed comes back times this
    Parameter Roughness{0.0, 0.0, kNoLimit};        // friction against the tangential speed
    Parameter Stickiness{0.0, 0.0, kNoLimit};       // units per second: below this relative speed, stick

private:
    // A stuck particle by its buffer and index, so that a buffer's records can be replaced
    // (Resize) without leaving an entry pointing into freed memory.
    struct StuckParticle {
        ParticleBuffer* buffer;
        uint32_t index;
    };

    // Moves every stuck particle with the surface at its contact point, and lets go of those
    // pulled away by Stickiness or more; forgets dead ones and ones without a contact. It runs
    // once a sub-step, before the first particle is resolved.
    void RunStuckPass();
    // The up to 11 contact passes along the particle's path; true when a response ran. Not
    // for a degenerate frame.
    bool ResolveContacts(ParticleBuffer& buffer, uint32_t index);
    // ResolveContacts for the frame's box, for a particle whose position lies strictly within
    // it.
    bool ResolveBoxContact(ParticleBuffer& buffer, uint32_t index, const BoxShape& box);
    // For a particle that may touch the collider: ResolveBoxContact when the collider is the
    // box given, ResolveContacts when none is.
    bool Resolve(ParticleBuffer& buffer, uint32_t index, const BoxShape* box) {
        return box != nullptr ? ResolveBoxContact(buffer, index, *box) : ResolveContacts(buffer, index);
    }
    // One pass's contact: kept as the record's contact, what remains of the sub-step scaled by
    // its fraction, the response; whether the fraction lay within [0, 1].
    bool RespondAtContact(ParticleBuffer& buffer, uint32_t index, const ContactRecord& contact, double& remaining);
    // The response at a world contact point q with unit normal n, where f is the fraction of
    // the sub-step's path already used; may stick the particle to the surface.
    void Respond(ParticleBuffer& buffer, uint32_t index, const Vec3& q, const Vec3& n, double f);
    Vec3 ObjectNormalToWorld(const Vec3& normal) const;
    void MarkCollision(ParticleRecord& record, ParticleCollision& collision) const;
    void FadeCollisionColor(ParticleRecord& record, ParticleCollision& collision) const;

    std::vector<StuckParticle> stuck_;
    bool stuckPassDue_ = true;  // set by SetTime: a new sub-step
};
