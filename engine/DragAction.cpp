#include "engine/DragAction.h"

#include "engine/BoundingShapeSwitch.h"
#include "engine/ParticleBuffer.h"

DragAction::DragAction() {
    order = ActionOrder::kForces;
    Strength.value = 1.0;
}

void DragAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    Strength.Evaluate(t);
    BoundingShapeSwitch::Evaluate(BoundingShapeUsage, BoundingShape, t);
}

void DragAction::Reset(double t) {
    BoundingShape.Reset(t);
    ParticleAction::Reset(t);
}

void DragAction::ApplyToGroup(ParticleBuffer& buffer) {
    const double resistance = -Strength.value;
    for (ParticleRecord& record : buffer.Records()) {
        if (!IsLive(record)) continue;
        if (BoundingShapeSwitch::Excludes(BoundingShapeUsage, BoundingShape, record.position)) continue;
        record.acceleration += record.velocity * resistance;
    }
}
