#pragma once

#include <span>
#include <vector>

#include "engine/ParticleAction.h"

class SpawnerAction;

// Keeps, for a Spawner that tests the acceleration, how large each particle's acceleration
// was at the end of the previous sub-step. It runs before the accelerations are cleared
// (ActionOrder::kSampleAcceleration), since by the time the emitters run the sum of this
// sub-step has not begun. It acts on its owner's test groups; its own links and enabled flag
// are not used. Register it with the Simulation beside its owner; link it to nothing.
class AccelerationSampleAction : public ParticleAction {
public:
    explicit AccelerationSampleAction(SpawnerAction& owner) : owner(&owner) {
        order = ActionOrder::kSampleAcceleration;
    }
    // A copy would sample for the wrong Spawner: a copied SpawnerAction makes its own.
    AccelerationSampleAction(const AccelerationSampleAction&) = delete;

    // While the owner tests the acceleration: the magnitudes of every record of every test
    // group whose weight exceeds kLinkWeightTolerance, stamped with the owner's time.
    void ApplyToLinkedGroups() override;
    // The magnitudes by record index that the group's records had before the sub-step at
    // time began, or an empty span when they were not sampled then.
    std::span<const double> SampledAt(const ParticleBuffer& group, double time) const;
    // Drops the group's samples.
    void Forget(const ParticleBuffer& group);

    SpawnerAction* const owner;  // contains this action

private:
    struct Samples {
        const ParticleBuffer* group;  // not owned; only compared
        double time;
        std::vector<double> magnitudes;  // by record index; resized only when the count changes
    };
    Samples& Of(const ParticleBuffer& group);

    std::vector<Samples> samples_;
};
