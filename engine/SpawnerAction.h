#pragma once

#include <cstdint>

#include "engine/AccelerationSampleAction.h"
#include "engine/FountainAction.h"
#include "engine/GroupLink.h"

// What the Spawner tests of each particle; the values are those of the project file.
enum class SpawnTest : int32_t {
    SimulationTime = 0,
    Age = 1,
    CollisionAge = 2,  // since the last collision; a particle that never collided is not tested
    Speed = 3,
    Acceleration = 4,  // the size of the acceleration summed in the previous sub-step
};

// The Spawner controller's physics: a Fountain that does not emit on its own. At every
// sub-step it tests the live particles of its test groups, and every particle whose test
// value lies within [TestValueMin, TestValueMax] gives each target group (the linked
// groups) a whole batch of birthCount new particles, placed relative to it and moving and
// sized with it when TestInherit is on. The rest of each new particle comes from the
// Fountain part. Register accelerationSample with the Simulation beside it when the
// acceleration is to be tested.
class SpawnerAction : public FountainAction {
public:
    SpawnerAction() = default;
    // Every value; every test link copied into a new one; a sampler of its own.
    SpawnerAction(const SpawnerAction& other);

    // The Fountain's, then the test links' weights and the three test values at t.
    void SetTime(double t) override;
    // The base's, and a test link of weight 1 unless the group has one already.
    void LinkGroup(ParticleBuffer& buffer) override;
    // The base's, and the group's first test link is removed.
    void UnlinkGroup(ParticleBuffer& buffer) override;
    // Spawn.
    void ApplyToGroup(ParticleBuffer& buffer) override;
    // WholeGroup: the tests read every record of the test groups.
    RecordAccess Access() const override { return RecordAccess::WholeGroup; }
    // False: the acceleration test reads the accelerations.
    bool LeavesAccelerationAlone() const override { return false; }

    // For every test group whose weight exceeds kLinkWeightTolerance (its simulate flag is
    // not looked at), for every live record in index order that passes the test: a batch
    // into the target. A target that is also a test group can spawn from particles it
    // received in this sub-step when they lie further on.
    void Spawn(ParticleBuffer& target);

    GroupLinkList TestGroups;  // owned; the groups whose particles are tested
    SpawnTest TestParameter = SpawnTest::CollisionAge;
    Parameter TestValueMin{0.0, kUnlimitedLow, kUnlimitedHigh};   // inclusive
    Parameter TestValueMax{0.05, kUnlimitedLow, kUnlimitedHigh};  // inclusive
    Parameter TestInherit{1.0, 0.0, 1.0};  // above 0: children start relative to the parent
    AccelerationSampleAction accelerationSample{*this};

protected:
    // In place of the source's motion: with a parent, InheritVelocity x its velocity, its
    // position as the origin of the source sample, and its size as a factor. birthPosition
    // keeps the sample's own world point.
    void InheritMotion(ParticleRecord& record, ParticleDetails& details) override;

private:
    // The record's test value; false when the record is not tested.
    bool TestValue(const ParticleRecord& record, const ParticleCollision& collision, const double* sampledAcceleration,
                   double& value) const;

    // While its batch is emitted.
    const ParticleRecord* parent_ = nullptr;
    const ParticleDetails* parentDetails_ = nullptr;
};
