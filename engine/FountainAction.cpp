#include "engine/FountainAction.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/ParticleBuffer.h"
#include "foundation/Random.h"

namespace {

// Added before the birth count is truncated, so that a sum of fractions that comes out a
// hair below a whole number still counts it.
constexpr double kBirthAllowance = 1e-10;
// The most births one sub-step can count: what the 32-bit count holds.
constexpr double kMostBirths = static_cast<double>(std::numeric_limits<uint32_t>::max());

}  // namespace

FountainAction::FountainAction() {
    order = ActionOrder::kEmitters;
    MakeChains();
    Source.Reset(0.0);
    time = 0.0;
    FountainAction::SetTime(0.0);
}

FountainAction::FountainAction(const FountainAction& other)
    : ParticleAction(other),
      Source(other.Source),
      InheritVelocity(other.InheritVelocity),
      BirthRate(other.BirthRate),
      BirthColor(other.BirthColor),
      UseSourceColor(other.UseSourceColor),
      BasisDirection(other.BasisDirection),
      MinBirthSpeed(other.MinBirthSpeed),
      MaxBirthSpeed(other.MaxBirthSpeed),
      MinSpreadAngle(other.MinSpreadAngle),
      MaxSpreadAngle(other.MaxSpreadAngle),
      UseStrands(other.UseStrands),
      NumRoots(other.NumRoots),
      basisOrientation(other.basisOrientation),
      MinSizeFactor(other.MinSizeFactor),
      MaxSizeFactor(other.MaxSizeFactor),
      birthCount(other.birthCount),
      birthCarry(other.birthCarry) {
    strands_.Rebuild(NumRoots);
}

void FountainAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    Source.Evaluate(t);
    UseStrands.Evaluate(t);
    InheritVelocity.Evaluate(t);
    BirthRate.Evaluate(t);
    UseSourceColor.Evaluate(t);
    BasisDirection.Evaluate(t);
    MinBirthSpeed.Evaluate(t);
    MaxBirthSpeed.Evaluate(t);
    MinSpreadAngle.Evaluate(t);
    MaxSpreadAngle.Evaluate(t);
    MinSizeFactor.Evaluate(t);
    MaxSizeFactor.Evaluate(t);
    basisOrientation = EulerToQuaternion(BasisDirection.Values());
    CountBirths();
}

// The count and the carry come from a rate read from a file: a sum that is not a number or
// negative gives nothing and drops the carry, and one beyond what the count holds gives the
// most it holds, with no carry, rather than an undefined conversion.
void FountainAction::CountBirths() {
    const double births = BirthRate.value * dt + birthCarry;
    const double allowed = births + kBirthAllowance;
    if (!(allowed >= 0.0)) {
        birthCount = 0;
        birthCarry = 0.0;
    } else if (allowed >= kMostBirths) {
        birthCount = std::numeric_limits<uint32_t>::max();
        birthCarry = 0.0;
    } else {
        birthCount = static_cast<uint32_t>(allowed);
        birthCarry = births - birthCount;
    }
}

// The source restarts before the strands are made, so that an ordered source gives the
// Hair emitter the same roots at every run.
void FountainAction::Reset(double t) {
    birthCarry = 0.0;
    birthCount = 0;
    Source.Reset(t);
    MakeChains();
    ParticleAction::Reset(t);
}

void FountainAction::ApplyToGroup(ParticleBuffer& buffer) { Emit(buffer); }

uint32_t FountainAction::BirthsInto(const ParticleBuffer& buffer) const { return std::min(birthCount, buffer.Count()); }

void FountainAction::UnlinkGroup(ParticleBuffer& buffer) {
    ParticleAction::UnlinkGroup(buffer);
    strands_.Forget(buffer);
    std::erase_if(prepared_, [&](const PreparedBirths& births) { return births.group == &buffer; });
}

void FountainAction::MakeChains() { strands_.Rebuild(NumRoots); }

// Records become free only when the buffer is reset or the release step runs, and both lower
// the buffer's free-record hint, so the scan can begin there and still take the lowest free
// records, as a scan from 0 would.
void FountainAction::Emit(ParticleBuffer& buffer) {
    const std::span<ParticleRecord> records = buffer.Records();
    GroupStrands* strands = UseStrands.value != 0.0 ? &strands_.Of(buffer) : nullptr;
    uint32_t remaining = BirthsInto(buffer);
    uint32_t index = buffer.FirstFreeCandidate();
    uint32_t firstLeftFree = buffer.Count();
    for (; index < buffer.Count() && remaining > 0; ++index) {
        ParticleRecord& record = records[index];
        if (!IsFree(record)) continue;

        // Phase 1: the strand, chosen before the particle starts, since the Hair emitter
        // starts it on the strand's root.
        currentStrand_ = strands != nullptr ? strands->Select(records) : GroupStrands::kNoStrand;
        currentLink_ = currentStrand_ != GroupStrands::kNoStrand ? &strands->links[currentStrand_] : nullptr;

        // Phase 2: the particle, through the virtual slot.
        InitParticle(buffer, index);
        record.previousPosition = record.position;

        // Phase 3: the chain, once the particle has its birth time.
        if (currentStrand_ != GroupStrands::kNoStrand)
            record.chainLink = strands->Append(currentStrand_, index, record.birthTime);
        if (IsFree(record)) firstLeftFree = std::min(firstLeftFree, index);
        --remaining;
    }
    currentStrand_ = GroupStrands::kNoStrand;
    currentLink_ = nullptr;
    buffer.NoteTakenBelow(std::min(firstLeftFree, index));
}

RecordAccess FountainAction::Access() const {
    return DrawsPerBirth().has_value() ? RecordAccess::GroupThenEachRecord : RecordAccess::WholeGroup;
}

// A birth draws the source's sample, the size unless the factors are equal, and the speed,
// the spread angle and the azimuth; strands are chosen from the records, one birth after
// another.
std::optional<uint32_t> FountainAction::DrawsPerBirth() const {
    const std::optional<uint32_t> sampleDraws = Source.IndependentSampleDraws();
    if (!sampleDraws.has_value() || UseStrands.value != 0.0) return std::nullopt;
    return *sampleDraws + (MinSizeFactor.value == MaxSizeFactor.value ? 0 : 1) + 3;
}

FountainAction::PreparedBirths* FountainAction::FindPrepared(const ParticleBuffer& buffer) {
    for (PreparedBirths& births : prepared_)
        if (births.group == &buffer) return &births;
    return nullptr;
}

// The records Emit would take: the lowest free ones from the hint on (see Emit). A record
// born at a time that rounds to the free marker stays free, as it does in Emit.
void FountainAction::PrepareGroup(ParticleBuffer& buffer) {
    const std::optional<uint32_t> draws = DrawsPerBirth();
    assert(draws.has_value());
    PreparedBirths* found = FindPrepared(buffer);
    PreparedBirths& births = found != nullptr ? *found : prepared_.emplace_back(PreparedBirths{&buffer, {}, 0, 0});
    births.indices.clear();
    births.seed = SharedRandom().seed;
    births.draws = draws.value_or(0);
    const std::span<const ParticleRecord> records = buffer.Records();
    uint32_t remaining = BirthsInto(buffer);
    uint32_t index = buffer.FirstFreeCandidate();
    for (; index < buffer.Count() && remaining > 0; ++index) {
        if (!IsFree(records[index])) continue;
        births.indices.push_back(index);
        --remaining;
    }
    SharedRandom().seed = RandomSeedAfter(births.seed, uint64_t{births.draws} * births.indices.size());
    const bool bornFree = IsNoTime(static_cast<float>(time)) && !births.indices.empty();
    buffer.NoteTakenBelow(bornFree ? births.indices.front() : index);
}

// The births of the block follow one another in the sequence, so one stream set at the
// first of them serves them all. A sub-step's births lie together (on the records the last
// deaths freed), so most blocks lie wholly before or after them and need no search.
void FountainAction::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    const PreparedBirths* prepared = FindPrepared(buffer);
    if (prepared == nullptr || prepared->indices.empty()) return;
    const PreparedBirths& births = *prepared;
    if (end <= births.indices.front() || begin > births.indices.back()) return;
    const auto first = std::lower_bound(births.indices.begin(), births.indices.end(), begin);
    if (first == births.indices.end() || *first >= end) return;
    const uint64_t taken = static_cast<uint64_t>(first - births.indices.begin());
    RandomStream random{RandomSeedAfter(births.seed, taken * births.draws)};
    EmissionTurn turn;
    ParticleRecord* records = buffer.Records().data();
    ParticleDetails* details = buffer.Details().data();
    for (auto birth = first; birth != births.indices.end() && *birth < end; ++birth) {
        ParticleRecord& record = records[*birth];
        [[maybe_unused]] const int32_t start = random.seed;
        StartParticle(record, details[*birth], Source.SampleSolid(random), random, turn);
        assert(random.seed == RandomSeedAfter(start, births.draws));
        InheritMotion(record, details[*birth]);
        record.previousPosition = record.position;
    }
}

// The entry stays, so that the next sub-step finds its room.
void FountainAction::FinishGroup(ParticleBuffer& buffer) {
    if (PreparedBirths* births = FindPrepared(buffer)) births->indices.clear();
}

void FountainAction::InitParticle(ParticleBuffer& buffer, uint32_t index) {
    ParticleRecord& record = buffer.Records()[index];
    ParticleDetails& details = buffer.Details()[index];
    Source.RandomPoint();
    EmissionTurn turn;
    StartParticle(record, details, Source.Sample(), SharedRandom(), turn);
    InheritMotion(record, details);
}

void FountainAction::StartParticle(ParticleRecord& record, ParticleDetails& details, const SourceSample& sample,
                                   RandomStream& random, EmissionTurn& turn) const {
    record.birthTime = static_cast<float>(time);
    record.deathTime = kNoTime;
    details.orientation = sample.orientation;
    record.position = Source.worldMatrix.TransformPoint(sample.point);
    details.birthPosition = record.position;
    record.baseColor = UseSourceColor.value > 0.0 ? sample.color : BirthColor;
    record.chainLink = -1;
    // Equal factors draw nothing, so they leave the random sequence of the speeds alone.
    if (MinSizeFactor.value == MaxSizeFactor.value)
        details.size = static_cast<float>(MinSizeFactor.value);
    else
        details.size = static_cast<float>(Uniform(MinSizeFactor.value, MaxSizeFactor.value, random));
    const Vec3 drawn = RandomVelocity(random);
    if (!turn.made || std::memcmp(&turn.orientation, &sample.orientation, sizeof(Quaternion)) != 0) {
        const Quaternion rotation = EmissionRotation(sample.orientation);
        turn = {sample.orientation, rotation, rotation.Inverse(), true};
    }
    record.velocity = turn.rotation.RotateVector(drawn, turn.inverse);
}

// The sample's orientation lies in the source's own space, so it turns the emission axis
// before the source's world rotation does.
Quaternion FountainAction::EmissionRotation(const Quaternion& sampleOrientation) const {
    return Source.worldOrientation.Multiply(sampleOrientation).Multiply(basisOrientation);
}

// A spinning source throws its particles along: the motion of the source's material at the
// particle's position, v + w x (p - origin).
void FountainAction::InheritMotion(ParticleRecord& record, ParticleDetails& /*details*/) {
    if (InheritVelocity.value == 0.0) return;
    const Vec3 arm = record.position - Source.worldPosition;
    record.velocity += (Source.velocity + Source.angularVelocity.Cross(arm)) * InheritVelocity.value;
}

Vec3 FountainAction::RandomPosition() {
    Source.RandomPoint();
    return Source.point;
}

// The spread angles are full opening angles, so theta, the angle from the axis, is half the
// drawn one.
Vec3 FountainAction::RandomVelocity(RandomStream& random) const {
    const double speed = Uniform(MinBirthSpeed.value, MaxBirthSpeed.value, random);
    const double theta = Uniform(MinSpreadAngle.value, MaxSpreadAngle.value, random) * 0.5;
    const double phi = random.Next() * kFullTurn / kRandomModulus;
    return Vec3{std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta)} * speed;
}

double FountainAction::Uniform(double a, double b, RandomStream& random) {
    return a + (b - a) * random.Next() / kRandomModulus;
}
