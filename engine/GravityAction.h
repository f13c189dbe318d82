#pragma once

#include "engine/ItemFrame.h"
#include "engine/Parameter.h"
#include "engine/RecordAction.h"
#include "engine/VectorParameter.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

// The default pitch of a new gravity: pi/2 to twelve decimals (not the double nearest pi/2),
// which turns +Z onto -Y to within 1e-12.
inline constexpr double kDefaultGravityPitch = 1.570796326795;

// The physics of the Gravity controller: one constant acceleration for every live particle,
// optionally only inside (or outside) a bounding shape. The field names are the project-file
// keywords of the controller.
class GravityAction : public RecordAction {
public:
    // Strength 9.81 along Direction (0, kDefaultGravityPitch, 0), the shape switched off;
    // reset at time 0, so gravityVector is valid at once.
    GravityAction();
    // Every value and the derived rotation and vector; enabled, as every action copy is.
    GravityAction(const GravityAction& other) = default;

    // Evaluates Direction, Strength and the switch (and the frame while it is on), then
    // derives rotation and gravityVector.
    void SetTime(double t) override;
    // Starts a new motion history of the frame at t, then moves to t with a step of 0.
    void Reset(double t) override;
    // acceleration += gravityVector for every live record the switch admits. The step length
    // does not enter: the integration steps multiply by it.
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;
    // True: the pull onto a cleared acceleration is one value for every record it reaches.
    bool TakesOverClearing() const override { return true; }
    // acceleration := (0 + gravityVector) for every live record the switch admits, 0 for
    // every other: what the clearing and then ApplyToRecords give, in one store a record.
    void ApplyToClearedRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;

    Parameter Strength;          // units per second squared; negative pushes
    VectorParameter Direction;   // heading, pitch, bank (radians) that turn +Z onto the pull
    ItemFrame BoundingShape;
    Parameter BoundingShapeUsage{0.0, 0.0, 1.0};  // above 0: only particles the frame contains
    Quaternion rotation;   // of Direction, as last evaluated
    Vec3 gravityVector;    // +Z turned by rotation, times Strength
};
