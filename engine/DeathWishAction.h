#pragma once

#include <cstdint>
#include <limits>

#include "engine/BoundingShapeSwitch.h"
#include "engine/ItemFrame.h"
#include "engine/Parameter.h"
#include "engine/RecordAction.h"

struct ParticleCollision;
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
class DeathWishAction : public RecordAction {
public:
    // Order key kDeath; nothing is evaluated.
    DeathWishAction() { order = ActionOrder::kDeath; }
    DeathWishAction(const DeathWishAction& other) = default;

    // The base's, then the four values at t, and the frame while BoundingShapeUsage is on.
    void SetTime(double t) override;
    // The base's, then the frame starts a new history at t.
    void Reset(double t) override;
    // EachRecordDrawing while Probability lies strictly between 0 and 1 (a test then draws),
    // EachRecord otherwise.
    RecordAccess Access() const override;
    // Fades, tests and kills every live record of the range in index order, and notes
    // whether a live one of them keeps a strand link.
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;
    // When a live record kept a strand link: cuts the strand links that name dead records.
    // Actions that work record by record neither read the links nor bring a record to life,
    // so cutting after them cuts what cutting right after the deaths would.
    void FinishGroup(ParticleBuffer& buffer) override;
    // True: the tests, fades and kills never touch an acceleration.
    bool LeavesAccelerationAlone() const override { return true; }
    // Kills at the action's time: birth and collision times -1, the death time set, the base
    // colour 0xff000000, no strand link.
    void KillParticle(ParticleRecord& record, ParticleCollision& collision) const;

    Parameter DeathValue{1.0, 0.0, std::numeric_limits<double>::max()};  // seconds, or units per second
    DeathCondition DeathMethod = DeathCondition::Age;
    Parameter FadeDuration{0.0, 0.0, std::numeric_limits<double>::max()};  // seconds; below 1e-10 none
    Parameter Probability{1.0, 0.0, 1.0};  // of starting to die at one test that holds
    ItemFrame BoundingShape;               // the region of effect
    Parameter BoundingShapeUsage{0.0, 0.0, 1.0};  // above 0: only particles inside are tested

private:
    // What a pass over records reads of the action, copied out when it begins: the fade's
    // byte stores into the records could change the action's members as far as the compiler
    // can tell, so it read them again for every record.
    struct Pass {
        double now;           // the action's time
        double fadeDuration;  // FadeDuration's
        BoundingShapeSwitch::Region region;
    };

    // The fades, tests and kills of a range with the death condition given as a function of
    // the record and its collision: one loop for each condition, with no switch in it.
    template <typename Condition>
    void TestRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end, const Pass& pass, Condition meets);
    void Fade(ParticleRecord& record, const Pass& pass) const;
    bool DrawsDeath() const;

    // Set (from any thread, through an atomic reference) by ApplyToRecords when a live
    // record keeps a strand link; FinishGroup reads and clears it.
    bool linksSeen_ = false;
};
