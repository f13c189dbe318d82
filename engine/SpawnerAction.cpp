/*
 * Emits particles into a target group, triggered by the records of the tested groups. SetTime
 * evaluates the weights and limits, then Spawn walks the live records, gets a value for each from
 * TestValue and calls Emit once for each value within the limits. With inheritance on, parent_ and
 * parentDetails_ point at the triggering record during that call, and InheritMotion reads its
 * motion and size through them.
 */
#include "engine/SpawnerAction.h"

#include <algorithm>

#include "engine/ParticleBuffer.h"

SpawnerAction::SpawnerAction(const SpawnerAction& other)
    : FountainAction(other),
      TestParameter(other.TestParameter),
      TestValueMin(other.TestValueMin),
      TestValueMax(other.TestValueMax),
      TestInherit(other.TestInherit) {
    TestGroups.reserve(other.TestGroups.size());
    // Each link is copied into a new GroupLink, so the two actions never share one.
    for (const auto& link : other.TestGroups) TestGroups.push_back(std::make_unique<GroupLink>(*link));
}

// The test weights follow their values like every other link weight.
void SpawnerAction::SetTime(double t) {
    FountainAction::SetTime(t);
    for (const auto& link : TestGroups) link->Evaluate(t);
    TestValueMin.Evaluate(t);
    TestValueMax.Evaluate(t);
    TestInherit.Evaluate(t);
}

void SpawnerAction::LinkGroup(ParticleBuffer& buffer) {
    FountainAction::LinkGroup(buffer);
    // A second test link to the same group would make each of its records trigger twice per pass.
    const bool tested = std::any_of(TestGroups.begin(), TestGroups.end(),
                                    [&](const auto& link) { return link->group == &buffer; });
    if (!tested) TestGroups.push_back(std::make_unique<GroupLink>(buffer));
}

void SpawnerAction::UnlinkGroup(ParticleBuffer& buffer) {
    FountainAction::UnlinkGroup(buffer);
    const auto found = std::find_if(TestGroups.begin(), TestGroups.end(),
                                    [&](const auto& link) { return link->group == &buffer; });
    if (found != TestGroups.end()) TestGroups.erase(found);
    accelerationSample.Forget(buffer);
}

void SpawnerAction::ApplyToGroup(ParticleBuffer& buffer) { Spawn(buffer); }

void SpawnerAction::Spawn(ParticleBuffer& target) {
    for (const auto& link : TestGroups) {
        // The weight is only a switch here: once above the tolerance, its size does not change how
        // often Emit is called.
        if (link->value <= kLinkWeightTolerance) continue;
        const std::span<const ParticleRecord> records = link->group->Records();
        const std::span<const ParticleCollision> collisions = link->group->Collisions();
        const std::span<const ParticleDetails> details = link->group->Details();
        const std::span<const double> accelerations = accelerationSample.SampledAt(*link->group, time);
        for (size_t i = 0; i < records.size(); ++i) {
            const ParticleRecord& record = records[i];
            if (!IsLive(record)) continue;
            double value = 0.0;
            // An empty span means there is no sample, and the null pointer makes TestValue use the
            // record's own acceleration instead.
            const double* sampled = accelerations.empty() ? nullptr : &accelerations[i];
            if (!TestValue(record, collisions[i], sampled, value)) continue;
            // Both limits are inclusive: with 1 and 2, the values 1 and 2 pass and 2.5 does not. A
            // minimum above the maximum lets no ordinary number through.
            if (value < TestValueMin.value || value > TestValueMax.value) continue;
            const bool inherit = TestInherit.value > 0.0;
            parent_ = inherit ? &record : nullptr;
            parentDetails_ = inherit ? &details[i] : nullptr;
            Emit(target);
            // The parent is valid for this one emission only; clearing it makes a later
            // InheritMotion call return early instead of using an old record.
            parent_ = nullptr;
            parentDetails_ = nullptr;
        }
    }
}

// The acceleration is cleared before the emitters run, so it is taken from the sampler's
// record of the previous sub-step; without one (the sampler is not registered) it is the
// record's own, which holds only what this sub-step has added so far.
bool SpawnerAction::TestValue(const ParticleRecord& record, const ParticleCollision& collision,
                              const double* sampledAcceleration, double& value) const {
    switch (TestParameter) {
        case SpawnTest::SimulationTime:
            value = time;
            return true;
        case SpawnTest::Age:
            value = time - record.birthTime;
            return true;
        case SpawnTest::CollisionAge:
            // A record that has not collided has no collision age, so it fails the test whatever
            // the limits are.
            if (IsNoTime(collision.collisionTime)) return false;
            value = time - collision.collisionTime;
            return true;
        case SpawnTest::Speed:
            value = record.velocity.Length();
            return true;
        case SpawnTest::Acceleration:
            value = sampledAcceleration != nullptr ? *sampledAcceleration : record.acceleration.Length();
            return true;
    }
    return false;
}

// Works on top of what the new particle already holds, so its own velocity, position and size must
// be set first. Position is added whole, velocity is scaled, and sizes multiply: a parent speed of
// 4 with InheritVelocity 0.5 adds 2 along the parent's direction, and a parent size of 2 turns a
// size of 3 into 6.
void SpawnerAction::InheritMotion(ParticleRecord& record, ParticleDetails& details) {
    if (parent_ == nullptr) return;
    record.velocity += parent_->velocity * InheritVelocity.value;
    record.position += parent_->position;
    details.size = parentDetails_->size * details.size;
}
