#include "engine/HairAction.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/ParticleBuffer.h"
#include "foundation/Random.h"

namespace {

// Below this a birth rate gives no rest length.
constexpr double kRateTolerance = 1e-10;

}  // namespace

HairAction::HairAction() {
    BirthRate.value = 30.0;
    MinBirthSpeed.value = 0.0;
    MaxBirthSpeed.value = 0.0;
    MinSpreadAngle.value = 0.0;
    MaxSpreadAngle.value = 0.0;
    UseStrands.value = 1.0;
}

HairAction::HairAction(const HairAction& other)
    : FountainAction(other),
      UseConstraints(other.UseConstraints),
      LinearStrength(other.LinearStrength),
      AngularStrength(other.AngularStrength),
      AnchorRoots(other.AnchorRoots) {
    HairAction::MakeChains();
}

void HairAction::SetTime(double t) {
    FountainAction::SetTime(t);
    UseConstraints.Evaluate(t);
    LinearStrength.Evaluate(t);
    AngularStrength.Evaluate(t);
    AnchorRoots.Evaluate(t);
    const uint64_t perStep = static_cast<uint64_t>(NumRoots) * birthCount;
    birthCount = static_cast<uint32_t>(std::min<uint64_t>(perStep, std::numeric_limits<uint32_t>::max()));
}

void HairAction::MakeChains() {
    FountainAction::MakeChains();
    roots_.resize(NumRoots);
    for (HairStrand& strand : roots_) {
        strand.rootPoint = RandomPosition();
        strand.rootColor = Source.pointColor;
        strand.growthScale = 1.0f;
        strand.rootOrientation = Source.pointOrientation;
    }
}

// Hair particles keep the free-state size: no size is drawn, and no position either (the
// root was drawn once, when the strand was made).
void HairAction::InitParticle(ParticleBuffer& buffer, uint32_t index) {
    const std::span<ParticleRecord> records = buffer.Records();
    if (currentStrand_ == GroupStrands::kNoStrand) return;
    assert(currentStrand_ < roots_.size() && "strands and roots are made together");
    const HairStrand& strand = roots_[currentStrand_];
    const int32_t previous = currentLink_->lastIndex;
    if (previous != -1) {
        const auto at = static_cast<uint32_t>(previous);
        if (IsLive(records[at])) Release(records[at], buffer.Details()[at], strand);
    }

    ParticleRecord& record = records[index];
    ParticleDetails& details = buffer.Details()[index];
    record.birthTime = static_cast<float>(time);
    record.deathTime = kNoTime;
    record.position = Source.worldMatrix.TransformPoint(strand.rootPoint);
    details.birthPosition = record.position;
    record.baseColor = UseSourceColor.value > 0.0 ? strand.rootColor : BirthColor;
    details.orientation = EmissionRotation(strand.rootOrientation);
    if (AnchorRoots.value > 0.0) record.flags |= kFrozenFlag;
    record.chainLink = -1;
    details.strandParameter = 0.0f;
}

// The rest length of the segment from the released particle to the next one born at the
// root is the distance it moves in one birth interval.
void HairAction::Release(ParticleRecord& particle, ParticleDetails& details, const HairStrand& strand) {
    particle.flags &= ~kFrozenFlag;
    const Vec3 drawn = RandomVelocity(SharedRandom());
    particle.velocity = EmissionRotation(strand.rootOrientation).RotateVector(drawn) * strand.growthScale;
    if (UseConstraints.value > 0.0)
        details.strandParameter =
            BirthRate.value > kRateTolerance ? static_cast<float>(particle.velocity.Length() / BirthRate.value) : 0.0f;
    InheritMotion(particle, details);
}
