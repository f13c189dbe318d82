#pragma once

#include "engine/ItemFrame.h"
#include "engine/Parameter.h"
#include "engine/RecordAction.h"

// The physics of the Drag controller: an acceleration against each live particle's velocity,
// optionally only inside (or outside) a bounding shape. The field names are the project-file
// keywords of the controller.
class DragAction : public RecordAction {
public:
    // Strength 1, the shape switched off; nothing is evaluated until the first time is given.
    DragAction();
    DragAction(const DragAction& other) = default;

    // Evaluates Strength and the switch, and the frame while the switch is on.
    void SetTime(double t) override;
    // Starts a new motion history of the frame at t, then moves to t with a step of 0.
    void Reset(double t) override;
    // acceleration += velocity x (-Strength) for every live record the switch admits, from
    // the velocity the record has before this sub-step's integration.
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;

    Parameter Strength;  // the drag coefficient, per second; negative speeds particles up
    ItemFrame BoundingShape;
    Parameter BoundingShapeUsage{0.0, 0.0, 1.0};  // above 0: only particles the frame contains
};
