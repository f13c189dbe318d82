#pragma once

#include <cstdint>

#include "engine/ForcePlacement.h"
#include "engine/ItemFrame.h"
#include "engine/Parameter.h"
#include "engine/ParticleAction.h"

// What a force field pushes from. The values are those of the project file ("Point", "Line",
// "Plane") and of the sheet's menu; any other value acts as a point.
enum class ForceFieldShape : int32_t { Point = 0, Line = 1, Plane = 2 };

// Below this magnitude of Strength a force field does nothing at all.
inline constexpr double kNegligibleFieldStrength = 1e-10;

// The physics of the Force Field controller: a placed point, line or plane that pushes live
// particles away (pulls them, for a negative Strength) with the falloff
// Strength x (distance + 1) ^ FalloffExponent, optionally only inside (or outside) a
// bounding shape. A line runs along, and a plane faces, the +Z axis of the placement. The
// field names are the project-file keywords of the controller; the placement (ParentItem,
// Position, Orientation, worldOrigin, worldRotation) comes from ForcePlacement.
class ForceFieldAction : public ParticleAction, public ForcePlacement {
public:
    // A point at the origin, Strength 1, FalloffExponent -3, the shape switched off; reset at
    // time 0.
    ForceFieldAction();
    // Every value and the derived placement; the parent with a reference of its own.
    ForceFieldAction(const ForceFieldAction& other) = default;

    // Evaluates the placement, Strength, FalloffExponent and the switch (and the frame while
    // it is on), then places the field.
    void SetTime(double t) override;
    // Moves to t with a step of 0, then starts a new motion history of the frame at t.
    void Reset(double t) override;
    // Adds the field's push to every live record the switch admits. Particles on a point or a
    // line, and on or behind a plane, get nothing; so does every particle while the field is
    // negligible.
    void ApplyToGroup(ParticleBuffer& buffer) override;

    ForceFieldShape FieldShape = ForceFieldShape::Point;
    Parameter Strength;         // units per second squared just off the field
    Parameter FalloffExponent;  // of (distance + 1); positive grows with distance
    ItemFrame BoundingShape;
    Parameter BoundingShapeUsage{0.0, 0.0, 1.0};  // above 0: only particles the frame contains
    bool negligible = false;    // |Strength| below kNegligibleFieldStrength
};
