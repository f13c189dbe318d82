#include "engine/CollisionAction.h"

#include <algorithm>

#include "engine/BoxShape.h"
#include "engine/ContactRecord.h"
#include "engine/ParticleBuffer.h"
#include "engine/ParticleRecord.h"

namespace {

constexpr double kTolerance = 1e-10;
constexpr int kMaxContactPasses = 11;
constexpr int kCollisionLayer = 0;

void SetLayerWeights(ParticleRecord& record, uint8_t weight) {
    for (int c = 0; c < kColorChannelCount; ++c)
        record.colorLayers[ColorLayerWeightIndex(c, kCollisionLayer)] = weight;
}

// The change of the tangential velocity that friction causes: opposite to the sliding, of
// magnitude roughness x |vn| (vn < 0, approaching), but never more than stops the sliding.
// The change is built on the tangent axes e1 and e2; it equals roughness x vn x u up to
// rounding.
Vec3 FrictionChange(const Vec3& n, const Vec3& vT, double vn, double roughness) {
    const double tl = vT.Length();
    if (!(tl > kTolerance)) return {};
    if (-roughness * vn >= tl) return -vT;
    Vec3 e1 = n.Cross({1, 0, 0});
    if (e1.Length() < kTolerance) e1 = n.Cross({0, 0, 1});
    e1.Normalize();
    Vec3 e2 = n.Cross(e1);
    e2.Normalize();
    const Vec3 u = vT / tl;
    return e1 * (u.Dot(e1) * roughness * vn) + e2 * (u.Dot(e2) * roughness * vn);
}

// Which live particles may touch the collider in a sub-step, with what the test reads copied
// out of the collider when a pass begins: the collision colour's byte stores into the records
// could change the frame's members as far as the compiler can tell, so read through the frame
// every one of them was loaded again for every record. Only a box rules particles out (a
// position outside it or on its faces, where its contact test would fail at once; the box's
// own contact path leaves that half of the test to this one); a degenerate frame rules out
// every one.
class ContactCandidates {
public:
    explicit ContactCandidates(const ItemFrame& frame) : frame_(frame) {
        if (frame.degenerate) {
            kind_ = Kind::None;
        } else if (frame.shape.Type() != ShapeType::Box) {
            kind_ = Kind::Any;
        } else {
            box_ = &static_cast<const BoxShape&>(frame.shape.Implementation());
            kind_ = frame.Unrotated() ? Kind::AxisBox : Kind::TurnedBox;
            offset_ = frame.negatedPosition;
            low_ = -box_->halfSize;
            high_ = box_->halfSize;
        }
    }

    // The collider's box; null when it is not a box or the frame is degenerate.
    const BoxShape* Box() const { return box_; }

    bool MayTouch(const Vec3& position) const {
        switch (kind_) {
            case Kind::None:
                return false;
            case Kind::Any:
                return true;
            case Kind::AxisBox:
                return WithinBox(position + offset_);
            case Kind::TurnedBox:
                return box_->StrictlyWithin(frame_.ToShapeSpace(position));
        }
        return true;
    }

private:
    enum class Kind { None, Any, AxisBox, TurnedBox };

    // The box's StrictlyWithin on the point in shape space, against the bounds copied out
    // (StrictlyWithin called on a copy of the box took a seventh more instructions a record
    // in the pass). Unrotated, that point is position + offset with +0 added (which no
    // comparison tells from -0), and for a position that is not finite it is NaN, which fails
    // every comparison just as the infinity or NaN of position + offset does. The height comes
    // first: a floor, the usual box, rules most particles out by it alone.
    bool WithinBox(const Vec3& p) const {
        return p.y < high_.y && low_.y < p.y && low_.x < p.x && p.x < high_.x && low_.z < p.z && p.z < high_.z;
    }

    const ItemFrame& frame_;
    const BoxShape* box_ = nullptr;
    Kind kind_ = Kind::Any;
    Vec3 offset_, low_, high_;
};

}  // namespace

CollisionAction::CollisionAction() {
    order = ActionOrder::kCollision;
    BoundingShape.Reset(0.0);
    time = 0.0;
    SetTime(0.0);
}

CollisionAction::CollisionAction(const CollisionAction& other)
    : RecordAction(other),
      BoundingShape(other.BoundingShape),
      AlwaysResetCollisionAge(other.AlwaysResetCollisionAge),
      Color(other.Color),
      ColorDuration(other.ColorDuration),
      Elasticity(other.Elasticity),
      Roughness(other.Roughness),
      Stickiness(other.Stickiness) {}

void CollisionAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    BoundingShape.Evaluate(t);
    AlwaysResetCollisionAge.Evaluate(t);
    ColorDuration.Evaluate(t);
    Stickiness.Evaluate(t);
    Elasticity.Evaluate(t);
    Roughness.Evaluate(t);
    stuckPassDue_ = true;
}

void CollisionAction::Reset(double t) {
    BoundingShape.Reset(0.0);
    stuck_.clear();
    ParticleAction::Reset(t);
}

void CollisionAction::UnlinkGroup(ParticleBuffer& buffer) {
    ParticleAction::UnlinkGroup(buffer);
    std::erase_if(stuck_, [&](const StuckParticle& entry) {
        if (entry.buffer != &buffer) return false;
        if (entry.index < buffer.Count()) buffer.Records()[entry.index].flags &= ~kFrozenFlag;
        return true;
    });
}

RecordAccess CollisionAction::Access() const {
    return Stickiness.value > 0.0 || !stuck_.empty() ? RecordAccess::WholeGroup : RecordAccess::EachRecord;
}

void CollisionAction::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    // Stuck particles: moved before any particle of any group is resolved, as the resolving
    // leaves stuck (frozen) particles alone. When nothing is stuck and nothing can stick the
    // pass has nothing to do, and the ranges may be on several threads: the flag stays.
    if (stuckPassDue_ && Access() == RecordAccess::WholeGroup) {
        RunStuckPass();
        stuckPassDue_ = false;
    }
    const ContactCandidates candidates(BoundingShape);
    ParticleRecord* records = buffer.Records().data();
    ParticleCollision* collisions = buffer.Collisions().data();
    for (uint32_t i = begin; i < end; ++i) {
        ParticleRecord& record = records[i];
        if (!IsLive(record)) continue;
        // A stuck particle keeps its contact: the stuck pass moves it by the contact point.
        // Any other loses it unless a response runs.
        if (!IsFrozen(record) && !(candidates.MayTouch(record.position) && Resolve(buffer, i, candidates.Box())))
            collisions[i].contact = nullptr;
        FadeCollisionColor(record, collisions[i]);
    }
}

Vec3 CollisionAction::SurfaceVelocity(const Vec3& worldPoint) const {
    return BoundingShape.velocity + BoundingShape.angularVelocity.Cross(worldPoint - BoundingShape.worldPosition);
}

Vec3 CollisionAction::NormalToWorld(const Vec3& normal) const {
    switch (BoundingShape.shape.Type()) {
        case ShapeType::Sphere:
            return normal;
        case ShapeType::Ellipsoid:
        case ShapeType::Box:
            return BoundingShape.TurnToWorld(normal);
        case ShapeType::Object:
            return ObjectNormalToWorld(normal);
    }
    return normal;
}

// An object's space is scaled by the frame's size: a normal there goes to the world through
// the inverse transpose of that scale, a division by the size. Only a frame that is not
// degenerate (no size below 1e-10) is asked.
Vec3 CollisionAction::ObjectNormalToWorld(const Vec3& normal) const {
    const Vec3 size = BoundingShape.Size.Values();
    Vec3 scaled{normal.x / size.x, normal.y / size.y, normal.z / size.z};
    scaled.Normalize();
    return BoundingShape.TurnToWorld(scaled);
}

void CollisionAction::RunStuckPass() {
    std::erase_if(stuck_, [&](const StuckParticle& entry) {
        if (entry.index >= entry.buffer->Count()) return true;
        ParticleRecord& record = entry.buffer->Records()[entry.index];
        const ContactRecord* contact = entry.buffer->Collisions()[entry.index].contact;
        if (!IsLive(record) || !contact) return true;
        const Vec3 point = BoundingShape.FromShapeSpace(contact->point);
        const Vec3 w = SurfaceVelocity(point);
        if ((record.velocity - w).Length() >= Stickiness.value) {
            record.flags &= ~kFrozenFlag;
            return true;
        }
        record.velocity = w;
        record.position = point;
        return false;
    });
}

// Each pass tests the path from the last contact point to the particle's present position,
// which the previous response has moved on; the fraction t of the path at which the surface
// was met scales what remains of the sub-step. A fraction outside [0, 1] (a point already
// inside, put back out behind or ahead of its path) ends the passes and is clamped, so that
// the particle never travels backwards or further than the sub-step allows. The solids are
// convex, so after one response the path cannot meet them again; an object's surface can be.
bool CollisionAction::ResolveContacts(ParticleBuffer& buffer, uint32_t index) {
    const ParticleRecord& record = buffer.Records()[index];
    const bool onePass = BoundingShape.shape.Type() != ShapeType::Object;
    Vec3 p0 = BoundingShape.ToShapeSpace(record.previousPosition);
    double remaining = 1.0;
    bool responded = false;
    for (int pass = 0; pass < kMaxContactPasses; ++pass) {
        const Vec3 p1 = BoundingShape.ToShapeSpace(record.position);
        ContactRecord contact;
        if (!BoundingShape.shape.Inside(p1, p0, &contact)) break;
        const bool within = RespondAtContact(buffer, index, contact, remaining);
        responded = true;
        if (!within || onePass) break;
        p0 = contact.point;
    }
    return responded;
}

// ResolveContacts' one pass for a box, with the box's test and the response inline: through
// the shape's virtual test and the out-of-line steps, each contact's values went through
// memory from one step to the next. The position lies strictly within the box (MayTouch), so
// the test's first half is passed already.
[[gnu::flatten]] bool CollisionAction::ResolveBoxContact(ParticleBuffer& buffer, uint32_t index, const BoxShape& box) {
    const ParticleRecord& record = buffer.Records()[index];
    const Vec3 p0 = BoundingShape.ToShapeSpace(record.previousPosition);
    const Vec3 p1 = BoundingShape.ToShapeSpace(record.position);
    ContactRecord contact;
    if (!box.ContactFromWithin(p1, p0, contact)) return false;
    double remaining = 1.0;
    RespondAtContact(buffer, index, contact, remaining);
    return true;
}

// Keeps the contact as the record's last, scales what remains of the sub-step by the contact's
// fraction (clamped to [0, 1]) and responds there; whether the fraction lay within [0, 1].
bool CollisionAction::RespondAtContact(ParticleBuffer& buffer, uint32_t index, const ContactRecord& contact,
                                       double& remaining) {
    const double t = contact.fraction;
    const bool within = t >= 0.0 && t <= 1.0;
    ContactRecord& kept = buffer.ContactSlot(index);
    kept = {contact.point, contact.normal, within ? t : 0.0};
    buffer.Collisions()[index].contact = &kept;
    remaining *= std::clamp(t, 0.0, 1.0);
    Respond(buffer, index, BoundingShape.FromShapeSpace(contact.point), NormalToWorld(contact.normal), remaining);
    return within;
}

void CollisionAction::Respond(ParticleBuffer& buffer, uint32_t index, const Vec3& q, const Vec3& n, double f) {
    ParticleRecord& record = buffer.Records()[index];
    record.position = q;
    const Vec3 w = SurfaceVelocity(q);
    const Vec3 rel = record.velocity - w;
    const double vn = rel.Dot(n);
    // A particle already moving away is only put onto the surface, but it still counts as
    // a collision.
    if (vn < kTolerance) {
        const Vec3 vN = n * vn;
        const Vec3 T = Roughness.value > 0.0 ? FrictionChange(n, rel - vN, vn, Roughness.value) : Vec3{};
        // The normal part comes out as -Elasticity x vn; the friction change is scaled by the
        // same factor.
        record.velocity += (T - vN) * (Elasticity.value + 1.0);
        if (Stickiness.value > 0.0 && (record.velocity - w).Length() < Stickiness.value) {
            record.velocity = w;
            record.flags |= kFrozenFlag;
            stuck_.push_back({&buffer, index});
        } else {
            // On from the contact for the rest of the sub-step.
            record.position += record.velocity * ((1.0 - f) * dt);
        }
    }
    MarkCollision(record, buffer.Collisions()[index]);
}

void CollisionAction::MarkCollision(ParticleRecord& record, ParticleCollision& collision) const {
    if (!(AlwaysResetCollisionAge.value > 0.0) && !IsNoTime(collision.collisionTime)) return;
    collision.collisionTime = static_cast<float>(time);
    collision.collisionColorDuration = static_cast<float>(ColorDuration.value);
    if (!(ColorDuration.value > kTolerance)) return;
    for (int c = 0; c < kColorChannelCount; ++c)
        record.colorLayers[ColorLayerValueIndex(c, kCollisionLayer)] = static_cast<uint8_t>(Color >> (8 * c));
    SetLayerWeights(record, 255);
}

// The colour laid at the collision fades out linearly over collisionColorDuration.
inline void CollisionAction::FadeCollisionColor(ParticleRecord& record, ParticleCollision& collision) const {
    if (IsNoTime(collision.collisionTime) || !(collision.collisionColorDuration > kTolerance)) return;
    const double x = (time - collision.collisionTime) / collision.collisionColorDuration;
    if (x > 1.0) {
        collision.collisionColorDuration = 0.0f;
        SetLayerWeights(record, 0);
        return;
    }
    SetLayerWeights(record, static_cast<uint8_t>(255 - static_cast<int>(x * 255.0)));
}
