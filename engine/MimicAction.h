#pragma once

#include <limits>

#include "engine/Parameter.h"
#include "engine/ParticleAction.h"
#include "foundation/Vec3.h"

struct ParticleDetails;
struct ParticleRecord;

// Drives chosen channels of every particle from values over its age: offsets of its position
// from its birth position along X, Y and Z, its heading, pitch and bank, and its size. Each
// channel has a switch (on above 0); switched-off channels are left to the rest of the
// simulation. A driven position gets the velocity of its move over the sub-step.
class MimicAction : public ParticleAction {
    static constexpr double kLowest = std::numeric_limits<double>::lowest();
    static constexpr double kHighest = std::numeric_limits<double>::max();

public:
    // Order key kMimic; every switch off, every value 0 but Size 1.
    MimicAction() { order = ActionOrder::kMimic; }
    MimicAction(const MimicAction& other) = default;

    // The base's, then the seven switches at t; the values are evaluated per particle.
    void SetTime(double t) override;
    void ApplyToGroup(ParticleBuffer& buffer) override;

    Parameter MimicX{0.0, 0.0, 1.0};
    Parameter X{0.0, kLowest, kHighest};  // offset from the birth position
    Parameter MimicY{0.0, 0.0, 1.0};
    Parameter Y{0.0, kLowest, kHighest};
    Parameter MimicZ{0.0, 0.0, 1.0};
    Parameter Z{0.0, kLowest, kHighest};
    Parameter MimicH{0.0, 0.0, 1.0};
    Parameter H{0.0, kLowest, kHighest};  // radians
    Parameter MimicP{0.0, 0.0, 1.0};
    Parameter P{0.0, kLowest, kHighest};
    Parameter MimicB{0.0, 0.0, 1.0};
    Parameter B{0.0, kLowest, kHighest};
    Parameter MimicSize{0.0, 0.0, 1.0};
    Parameter Size{1.0, 0.0, kHighest};

private:
    // Which channels are on, read once per call.
    struct Channels {
        bool position[3];
        bool angle[3];
        bool size;
    };

    void DrivePosition(ParticleRecord& record, const Vec3& birthPosition, const bool (&on)[3], double age);
    void DriveRotation(ParticleDetails& details, const bool (&on)[3], double age);
};
