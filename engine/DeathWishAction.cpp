#include "engine/DeathWishAction.h"

#include <atomic>

#include "engine/BoundingShapeSwitch.h"
#include "engine/ParticleBuffer.h"
#include "engine/ParticleRecord.h"
#include "foundation/Random.h"

namespace {

constexpr double kTolerance = 1e-10;
// The age tests fire a hair early, so that a threshold on the frame grid is met at that
// frame and not one sub-step later through rounding.
constexpr double kTimeMargin = 1e-5;
constexpr int kFadeChannel = 3;  // the transparency
constexpr int kFadeLayer = 2;

}  // namespace

void DeathWishAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    DeathValue.Evaluate(t);
    FadeDuration.Evaluate(t);
    Probability.Evaluate(t);
    BoundingShapeSwitch::Evaluate(BoundingShapeUsage, BoundingShape, t);
}

void DeathWishAction::Reset(double t) {
    ParticleAction::Reset(t);
    BoundingShape.Reset(t);
}

void DeathWishAction::KillParticle(ParticleRecord& record, ParticleCollision& collision) const {
    record.birthTime = kNoTime;
    record.deathTime = static_cast<float>(time);
    collision.collisionTime = kNoTime;
    record.baseColor = kFreeParticleColor;
    record.chainLink = -1;
}

// The transparency layer rises from 0 to 255 over the fade. A fade of no length is over at
// once: nothing is laid, and the kill follows in the same sub-step.
inline void DeathWishAction::Fade(ParticleRecord& record, const Pass& pass) const {
    if (pass.fadeDuration <= kTolerance) return;
    const double x = (pass.now - record.deathTime) / pass.fadeDuration;
    if (x > 1.0) return;
    record.colorLayers[ColorLayerValueIndex(kFadeChannel, kFadeLayer)] = 255;
    record.colorLayers[ColorLayerWeightIndex(kFadeChannel, kFadeLayer)] = static_cast<uint8_t>(static_cast<int>(x * 255.0));
}

// One draw per particle that meets the condition, at every test; certain outcomes draw none.
inline bool DeathWishAction::DrawsDeath() const {
    const double p = Probability.value;
    if (p >= 1.0) return true;
    if (p <= 0.0) return false;
    return RandomNext() / kRandomModulus <= p;
}

RecordAccess DeathWishAction::Access() const {
    const double p = Probability.value;
    return p >= 1.0 || p <= 0.0 ? RecordAccess::EachRecord : RecordAccess::EachRecordDrawing;
}

// Deaths: a dying particle fades and is not tested again; a fade that has run its length (or
// one shorter than the margin, which ends in the sub-step it began) kills. The condition and
// the region read nothing they change, so the region is asked only of the few particles that
// meet the condition; the draw comes last, as it changes the stream.
template <typename Condition>
void DeathWishAction::TestRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end, const Pass& pass,
                                  Condition meets) {
    ParticleRecord* records = buffer.Records().data();
    ParticleCollision* collisions = buffer.Collisions().data();
    bool linked = false;
    for (uint32_t i = begin; i < end; ++i) {
        ParticleRecord& record = records[i];
        if (!IsLive(record)) continue;
        if (!IsNoTime(record.deathTime)) {
            Fade(record, pass);
        } else if (meets(record, collisions[i]) && !pass.region.Excludes(record.position) && DrawsDeath()) {
            if (pass.fadeDuration < kTolerance)
                KillParticle(record, collisions[i]);
            else
                record.deathTime = static_cast<float>(pass.now);
        }
        if (!IsNoTime(record.deathTime) && pass.now > record.deathTime + pass.fadeDuration - kTimeMargin)
            KillParticle(record, collisions[i]);
        // A record killed here has lost its link, so a link left is a live record's.
        linked |= record.chainLink >= 0;
    }
    if (linked) std::atomic_ref<bool>(linksSeen_).store(true, std::memory_order_relaxed);
}

void DeathWishAction::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    const double now = time, v = DeathValue.value;
    const Pass pass{now, FadeDuration.value, BoundingShapeSwitch::Region(BoundingShapeUsage, BoundingShape)};
    switch (DeathMethod) {
        case DeathCondition::Age:
            return TestRecords(buffer, begin, end, pass, [=](const ParticleRecord& record, const ParticleCollision&) {
                return now > record.birthTime + v - kTimeMargin;
            });
        case DeathCondition::CollisionAge:
            return TestRecords(buffer, begin, end, pass, [=](const ParticleRecord&, const ParticleCollision& collision) {
                return !IsNoTime(collision.collisionTime) && now > collision.collisionTime + v - kTimeMargin;
            });
        case DeathCondition::Slowness:
            return TestRecords(buffer, begin, end, pass, [=](const ParticleRecord& record, const ParticleCollision&) {
                return record.velocity.Length() < v + kTolerance;
            });
        case DeathCondition::Quickness:
            return TestRecords(buffer, begin, end, pass, [=](const ParticleRecord& record, const ParticleCollision&) {
                return record.velocity.Length() > v - kTolerance;
            });
    }
    // Any other condition never holds; the fades and kills of dying particles go on.
    TestRecords(buffer, begin, end, pass, [](const ParticleRecord&, const ParticleCollision&) { return false; });
}

void DeathWishAction::FinishGroup(ParticleBuffer& buffer) {
    if (!linksSeen_) return;
    linksSeen_ = false;
    const std::span<ParticleRecord> records = buffer.Records();

    // Strands: must follow the deaths of the whole buffer, as a link may name a later record.
    for (ParticleRecord& record : records) {
        if (!IsLive(record)) continue;
        const int32_t link = record.chainLink;
        if (link >= 0 && static_cast<uint32_t>(link) < records.size() && !IsLive(records[link]))
            record.chainLink = -1;
    }
}
