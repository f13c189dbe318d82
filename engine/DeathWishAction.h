#pragma once

#include <cstdint>
#include <limits>

#include "engine/ItemFrame.h"
#include "engine/Parameter.h"
#include "engine/ParticleAction.h"

struct ParticleRecord;

// What makes a particle die. The values are those the item stores; any other never kills.
enum class DeathCondition : int32_t {
    Age = 0,           // older than DeathValue seconds
    CollisionAge = 1,  // DeathValue seconds after its last collision
    Slowness = 2,      // slower than DeathValue units per second
    Quickness = 3,     // faster than DeathValue units per second
};

// Kills particles: every live particle that meets the death condition (optionally only inside
// a bounding shape) starts to die with a probability drawn anew at every test, and is either
// killed at once or faded to transparent over FadeDuration and then killed. Strand links to
// dead particles are cut. The release step frees the killed records at the end of the frame.
class DeathWishAction : public ParticleAction {
public:
    // Order key kDeath; nothing is evaluated.
    DeathWishAction() { order = ActionOrder::kDeath; }
    DeathWishAction(const DeathWishAction& other) = default;

    // The base's, then the four values at t, and the frame while BoundingShapeUsage is on.
    void SetTime(double t) override;
    // The base's, then the frame starts a new history at t.
    void Reset(double t) override;
    // Fades, tests and kills every live record in index order, then cuts the strand links
    // that name dead records.
    void ApplyToGroup(ParticleBuffer& buffer) override;
    // Kills at the action's time: birth and collision times -1, the death time set, the base
    // colour 0xff000000, no strand link.
    void KillParticle(ParticleRecord& record) const;

    Parameter DeathValue{1.0, 0.0, std::numeric_limits<double>::max()};  // seconds, or units per second
    DeathCondition DeathMethod = DeathCondition::Age;
    Parameter FadeDuration{0.0, 0.0, std::numeric_limits<double>::max()};  // seconds; below 1e-10 none
    Parameter Probability{1.0, 0.0, 1.0};  // of starting to die at one test that holds
    ItemFrame BoundingShape;               // the region of effect
    Parameter BoundingShapeUsage{0.0, 0.0, 1.0};  // above 0: only particles inside are tested

private:
    void Fade(ParticleRecord& record) const;
    bool MeetsCondition(const ParticleRecord& record) const;
    bool DrawsDeath() const;
};
