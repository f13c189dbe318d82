#pragma once

#include "engine/ForcePlacement.h"
#include "engine/ItemFrame.h"
#include "engine/Parameter.h"
#include "engine/ParticleAction.h"
#include "foundation/Vec3.h"

// The physics of the Wind controller: a placed wind whose axis (+Z of its placement) blows
// every live particle along it, with random gusts, a swirl around the axis and a pull toward
// it, optionally only inside (or outside) a bounding shape. The field names are the
// project-file keywords of the controller; the placement (ParentItem, Position, Orientation,
// worldOrigin, worldRotation) comes from ForcePlacement.
class WindAction : public ParticleAction, public ForcePlacement {
public:
    // At the origin blowing along +Z with ForwardStrength 5, no gusts, swirl or pull, the
    // shape switched off; reset at time 0.
    WindAction();
    // Every value, the derived placement and axis; the parent with a reference of its own.
    WindAction(const WindAction& other) = default;

    // Evaluates the placement, the four strengths and the switch (and the frame while it is
    // on), then places the wind and derives its axis.
    void SetTime(double t) override;
    // Starts a new motion history of the frame at t, then moves to t with a step of 0.
    void Reset(double t) override;
    // Adds the wind's acceleration to every live record the switch admits. While Turbulence
    // is not 0 every such record draws three random numbers, in record order; otherwise the
    // generator is not touched.
    void ApplyToGroup(ParticleBuffer& buffer) override;

    Parameter Turbulence;       // gust length as a fraction of ForwardStrength
    Parameter ForwardStrength;  // units per second squared along the axis
    Parameter SwirlStrength;    // around the axis, per unit of distance from it
    Parameter InwardStrength;   // toward the axis, per unit of distance from it
    ItemFrame BoundingShape;
    Parameter UseBoundingShape{0.0, 0.0, 1.0};  // above 0: only particles the frame contains
    Vec3 axis{0.0, 0.0, 1.0};   // unit direction of the wind in the world
};
