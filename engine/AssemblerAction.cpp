#include "engine/AssemblerAction.h"

#include <algorithm>

#include "engine/ParticleBuffer.h"

namespace {

constexpr double kTolerance = 1e-10;
// The colour layer the assembly fades in.
constexpr int kAssemblyLayer = 1;

void SetAssemblyLayer(ParticleRecord& record, uint32_t color, uint8_t weight) {
    for (int c = 0; c < kColorChannelCount; ++c) {
        record.colorLayers[ColorLayerValueIndex(c, kAssemblyLayer)] = static_cast<uint8_t>(color >> (8 * c));
        record.colorLayers[ColorLayerWeightIndex(c, kAssemblyLayer)] = weight;
    }
}

}  // namespace

AssemblerAction::AssemblerAction() { order = ActionOrder::kForces; }

AssemblerAction::AssemblerAction(const AssemblerAction& other)
    : ParticleAction(other),
      Target(other.Target),
      UseAge(other.UseAge),
      LagTime(other.LagTime),
      EaseOut(other.EaseOut),
      TimeToAssembleBy(other.TimeToAssembleBy),
      TargetCount(other.TargetCount),
      TargetColor(other.TargetColor),
      UseSourceColor(other.UseSourceColor),
      AffectColor(other.AffectColor),
      ColorDuration(other.ColorDuration) {
    BuildTargets();
}

void AssemblerAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    Target.Evaluate(t);
    LagTime.Evaluate(t);
    EaseOut.Evaluate(t);
    UseAge.Evaluate(t);
    TimeToAssembleBy.Evaluate(t);
    UseSourceColor.Evaluate(t);
    AffectColor.Evaluate(t);
    ColorDuration.Evaluate(t);
}

// Every reset of the simulation draws a fresh set of targets.
void AssemblerAction::Reset(double t) {
    Target.Reset(t);
    ParticleAction::Reset(t);
    BuildTargets();
}

void AssemblerAction::ClearTargets() { targets.clear(); }

void AssemblerAction::BuildTargets() {
    ClearTargets();
    const uint32_t count = std::min(TargetCount, kMaxTargetCount);
    targets.reserve(count);
    const bool sourceColor = UseSourceColor.value > 0.0;
    for (uint32_t i = 0; i < count; ++i) {
        Target.RandomPoint();
        targets.push_back({Target.point, Target.pointOrientation, sourceColor ? Target.pointColor : TargetColor});
    }
}

void AssemblerAction::SetTargetCount(int64_t count) {
    TargetCount = static_cast<uint32_t>(std::clamp<int64_t>(count, 0, kMaxTargetCount));
}

AssemblerAction::Prediction AssemblerAction::Predict(double lookAhead, double remaining) const {
    const Quaternion turn = Quaternion::FromVector(Target.angularVelocity * remaining / 2.0).Exp();
    return {Target.worldPosition + Target.velocity * lookAhead, turn.Multiply(Target.worldOrientation)};
}

void AssemblerAction::ApplyToGroup(ParticleBuffer& buffer) {
    if (targets.empty()) return;
    const bool perAge = UseAge.value > 0.0;
    const double assembleBy = TimeToAssembleBy.value;
    const double easeOut = EaseOut.value;
    // One arrival time for all: the source's motion is extrapolated over the whole remaining
    // time.
    double remaining = assembleBy - time;
    double easing = std::min(remaining, easeOut);
    Prediction prediction = Predict(remaining, remaining);

    size_t next = 0;
    const std::span<ParticleRecord> records = buffer.Records();
    const std::span<ParticleDetails> details = buffer.Details();
    for (size_t i = 0; i < records.size(); ++i) {
        ParticleRecord& record = records[i];
        // Every record uses up a target, live or not.
        const TargetRecord& target = targets[next];
        next = next + 1 == targets.size() ? 0 : next + 1;
        if (!IsLive(record)) continue;
        if (perAge) {
            // Each particle's own arrival time; its look-ahead capped at EaseOut.
            remaining = assembleBy - (time - record.birthTime);
            easing = std::min(remaining, easeOut);
            prediction = Predict(easing, remaining);
        }
        // Arrival falls within this step. A remaining time of (nearly) 0, which a step of 0
        // can leave, counts as arrived too: steering would divide by it.
        if (remaining < dt || remaining <= kTolerance) {
            Pin(record, details[i], target);
            continue;
        }
        Steer(record, details[i], target, remaining, easing, prediction);
    }
}

// A first-order lag toward the velocity that reaches the predicted target at the arrival
// time; the colour fades in over the last ColorDuration seconds of the look-ahead.
void AssemblerAction::Steer(ParticleRecord& record, ParticleDetails& details, const TargetRecord& target,
                            double remaining, double easing, const Prediction& prediction) const {
    const Vec3 size = Target.Size.Values();
    const Vec3 scaled{size.x * target.point.x, size.y * target.point.y, size.z * target.point.z};
    const Vec3 offset = prediction.position + prediction.rotation.RotateVector(scaled) - record.position;
    if (offset.Length() <= kTolerance) {
        Pin(record, details, target);
        return;
    }
    // The lag shrinks to the remaining time as arrival nears, but never below one step; with
    // no lag and a step of 0 the particle is left alone for that step.
    const double lag = std::max(std::min(LagTime.value, remaining), dt);
    if (lag <= kTolerance) return;
    record.acceleration += (offset / remaining - record.velocity) / lag;

    // Without a fade duration the colour comes only on arrival.
    const double duration = ColorDuration.value;
    if (AffectColor.value <= 0.0 || duration <= kTolerance || easing > duration) return;
    SetAssemblyLayer(record, target.color, static_cast<uint8_t>((1.0 - easing / duration) * 255.0));
}

// On the target as the source now stands, moving as that point of the source moves (its
// velocity plus its turn about its origin), so that the integration carries the particle
// along with its target.
void AssemblerAction::Pin(ParticleRecord& record, ParticleDetails& details, const TargetRecord& target) const {
    record.position = Target.worldMatrix.TransformPoint(target.point);
    record.velocity = Target.velocity + Target.angularVelocity.Cross(record.position - Target.worldPosition);
    details.orientation = target.orientation;
    if (AffectColor.value > 0.0) SetAssemblyLayer(record, target.color, 255);
}
