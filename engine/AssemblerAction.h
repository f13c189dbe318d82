#pragma once

#include <cstdint>
#include <vector>

#include "engine/Parameter.h"
#include "engine/ParticleAction.h"
#include "engine/ParticleSource.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

struct ParticleDetails;
struct ParticleRecord;

// One place a particle is sent to: a sample of the target source in its own unit shape
// (before the source's size, rotation and position), with the sample's orientation and
// colour.
struct TargetRecord {
    Vec3 point;
    Quaternion orientation;
    uint32_t color = 0;  // packed, red in the low byte
};

// The physics of the Assembler controller: it draws a set of target points from a particle
// source and steers each particle of the linked groups to its own target, so that the
// particles arrive at a given time and then stay on the source, following it as it moves;
// optionally the particles take their targets' colours (colour layer 1) as they arrive.
//
// The k-th record of a buffer, free and killed records included, follows target k modulo the
// number of targets. While travelling a particle's velocity lags (time constant LagTime, but
// never beyond the remaining time nor below one step) toward the velocity that reaches its
// predicted target at the arrival time; from then on it is pinned to its target every step.
// The field names are the project-file keywords of the controller.
class AssemblerAction : public ParticleAction {
public:
    // The largest number of targets drawn, whatever TargetCount says: a count read from a file
    // must not ask for unbounded memory. Beyond it particles share targets.
    static constexpr uint32_t kMaxTargetCount = 1000000;

    // The defaults; no targets until the first Reset.
    AssemblerAction();
    // The values and the source; the copy then draws targets of its own.
    AssemblerAction(const AssemblerAction& other);

    // Evaluates the source (its placement and motion) and every value at t.
    void SetTime(double t) override;
    // Starts the source's motion history at t, takes every value at t and draws new targets.
    void Reset(double t) override;
    // Steers or pins every live record toward its target; see the class comment.
    void ApplyToGroup(ParticleBuffer& buffer) override;

    // Removes every target.
    void ClearTargets();
    // Draws min(TargetCount, kMaxTargetCount) new targets from the source, in order; each
    // takes the source's colour while UseSourceColor is above 0, else TargetColor.
    void BuildTargets();
    // TargetCount := count kept to 0..kMaxTargetCount (for a value from a file or a sheet).
    void SetTargetCount(int64_t count);

    ParticleSource Target;                                // where the targets are drawn from
    Parameter UseAge{1.0, 0.0, 1.0};                      // above 0: arrival counts from each birth
    Parameter LagTime{0.5, 0.0, kNoUpperLimit};           // seconds: time constant of the steering
    Parameter EaseOut{0.5, 0.0, kNoUpperLimit};           // seconds: caps the look-ahead
    Parameter TimeToAssembleBy{2.0, 0.0, kNoUpperLimit};  // seconds, after birth or absolute
    uint32_t TargetCount = 1000;
    uint32_t TargetColor = 0x00ffffffu;                   // white, opaque
    Parameter UseSourceColor{0.0, 0.0, 1.0};              // above 0: targets take the source's colour
    Parameter AffectColor{0.0, 0.0, 1.0};                 // above 0: particles take their target's
    Parameter ColorDuration{0.5, 0.0, kNoUpperLimit};     // seconds of colour fade before arrival
    std::vector<TargetRecord> targets;                    // in drawing order

private:
    // Where the source will be: its position after lookAhead seconds, its rotation after
    // remaining seconds.
    struct Prediction {
        Vec3 position;
        Quaternion rotation;
    };
    Prediction Predict(double lookAhead, double remaining) const;
    void Steer(ParticleRecord& record, ParticleDetails& details, const TargetRecord& target, double remaining,
               double easing, const Prediction& prediction) const;
    void Pin(ParticleRecord& record, ParticleDetails& details, const TargetRecord& target) const;
};
