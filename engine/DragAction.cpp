/*
 * Slows live particles by adding an acceleration against their velocity and proportional to it;
 * ApplyToRecords only reads the strength and region, so SetTime must have evaluated them first.
 */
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

void DragAction::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    ParticleRecord* records = buffer.Records().data();
    // With Strength 0.5, a velocity of (4, 0, 0) adds (-2, 0, 0).
    const double resistance = -Strength.value;
    const BoundingShapeSwitch::Region region(BoundingShapeUsage, BoundingShape);
    for (uint32_t i = begin; i < end; ++i) {
        ParticleRecord& record = records[i];
        if (!IsLive(record)) continue;
        if (region.Excludes(record.position)) continue;
        // Added rather than assigned, to keep the acceleration already gathered in the record.
        record.acceleration += record.velocity * resistance;
    }
}
