/*
 * Records acceleration magnitudes per particle group and hands them back only for the exact time
 * and record count they were taken at. ApplyToLinkedGroups fills one entry per group, found or
 * created by Of, and SampledAt looks it up by the group's address.
 */
#include "engine/AccelerationSampleAction.h"

#include "engine/ParticleBuffer.h"
#include "engine/SpawnerAction.h"

void AccelerationSampleAction::ApplyToLinkedGroups() {
    if (owner->TestParameter != SpawnTest::Acceleration) return;
    for (const auto& link : owner->TestGroups) {
        if (link->value <= kLinkWeightTolerance) continue;
        Samples& samples = Of(*link->group);
        const std::span<const ParticleRecord> records = link->group->Records();
        samples.magnitudes.resize(records.size());
        for (size_t i = 0; i < records.size(); ++i) samples.magnitudes[i] = records[i].acceleration.Length();
        samples.time = owner->time;
    }
}

std::span<const double> AccelerationSampleAction::SampledAt(const ParticleBuffer& group, double t) const {
    // Stale samples are refused: 100 magnitudes for a group that now holds 120 records give the
    // empty span.
    for (const Samples& samples : samples_)
        if (samples.group == &group && samples.time == t && samples.magnitudes.size() == group.Count())
            return samples.magnitudes;
    return {};
}

void AccelerationSampleAction::Forget(const ParticleBuffer& group) {
    std::erase_if(samples_, [&](const Samples& samples) { return samples.group == &group; });
}

AccelerationSampleAction::Samples& AccelerationSampleAction::Of(const ParticleBuffer& group) {
    for (Samples& samples : samples_)
        if (samples.group == &group) return samples;
    // The reference lasts only until samples_ next grows or shrinks, so callers must not keep it.
    return samples_.emplace_back(Samples{&group, 0.0, {}});
}
