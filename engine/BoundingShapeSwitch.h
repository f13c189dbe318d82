#pragma once

#include "engine/ItemFrame.h"
#include "engine/Parameter.h"
#include "foundation/Vec3.h"

// The region rule every force action shares: while the switch (a Parameter clamped to
// [0, 1]) is above 0, a particle feels the force only when the frame contains its position
// (the frame's Negate setting already applied); at 0 or below the frame is ignored. The
// switch is not a weight: inside the shape the force applies in full.
struct BoundingShapeSwitch {
    // Evaluates the switch at t, and the frame only while the switch is on.
    static void Evaluate(Parameter& usage, ItemFrame& frame, double t) {
        if (usage.Evaluate(t) > 0.0) frame.Evaluate(t);
    }

    // The rule for a pass over records, with the switch read once: a pass writes doubles into
    // the records, and the compiler, unable to tell them from the switch's value, would read
    // the switch again for every record.
    class Region {
    public:
        Region(const Parameter& usage, const ItemFrame& frame) : on_(usage.value > 0.0), frame_(frame) {}
        // True when the particle at position is outside the region and must be skipped.
        bool Excludes(const Vec3& position) const { return on_ && !frame_.Contains(position); }

    private:
        bool on_;
        const ItemFrame& frame_;
    };
};
