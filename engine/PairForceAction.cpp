/*
 * Brings the values that pair-force subclasses share to a given time.
 */
#include "engine/PairForceAction.h"

#include "engine/BoundingShapeSwitch.h"

PairForceAction::PairForceAction() { order = ActionOrder::kForces; }

void PairForceAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    BoundingShapeSwitch::Evaluate(UseBoundingShape, BoundingShape, t);
    CutoffRadius.Evaluate(t);
    HappyRadius.Evaluate(t);
    RepelStrength.Evaluate(t);
    RepelFalloff.Evaluate(t);
    AttractStrength.Evaluate(t);
    AttractFalloff.Evaluate(t);
}

void PairForceAction::Reset(double t) {
    BoundingShape.Reset(t);
    // Set before SetTime, which takes the step from it, so dt comes out 0.
    time = t;
    SetTime(t);
}
