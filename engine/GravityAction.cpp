/*
 * Adds one constant pull to the acceleration of live particles; SetTime derives the vector and
 * both apply methods only read it, so SetTime must come first for each new time.
 */
#include "engine/GravityAction.h"

#include "engine/BoundingShapeSwitch.h"
#include "engine/ParticleBuffer.h"

GravityAction::GravityAction() {
    order = ActionOrder::kForces;
    Strength.value = 9.81;
    Direction.SetValues(0.0, kDefaultGravityPitch, 0.0);
    // Comes after the defaults, because gravityVector is derived from them here.
    Reset(0.0);
}

void GravityAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    Direction.Evaluate(t);
    Strength.Evaluate(t);
    BoundingShapeSwitch::Evaluate(BoundingShapeUsage, BoundingShape, t);
    rotation = EulerToQuaternion(Direction.Values());
    // The defaults give about (0, -9.81, 0).
    gravityVector = rotation.RotateVector({0.0, 0.0, 1.0}) * Strength.value;
}

void GravityAction::Reset(double t) {
    BoundingShape.Reset(t);
    ParticleAction::Reset(t);
}

void GravityAction::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    ParticleRecord* records = buffer.Records().data();
    const Vec3 pull = gravityVector;
    // Built once per call, since the switch and shape stay the same for the whole range.
    const BoundingShapeSwitch::Region region(BoundingShapeUsage, BoundingShape);
    for (uint32_t i = begin; i < end; ++i) {
        ParticleRecord& record = records[i];
        if (!IsLive(record)) continue;
        if (region.Excludes(record.position)) continue;
        record.acceleration += pull;
    }
}

void GravityAction::ApplyToClearedRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    ParticleRecord* records = buffer.Records().data();
    // Adding to zero turns a -0.0 component into +0.0, so both paths store the same bits.
    const Vec3 pulled = Vec3{} + gravityVector;  // the sum ApplyToRecords makes on a cleared one
    const BoundingShapeSwitch::Region region(BoundingShapeUsage, BoundingShape);
    for (uint32_t i = begin; i < end; ++i) {
        ParticleRecord& record = records[i];
        // Dead and excluded records must be written too, as this store replaces the clearing.
        record.acceleration = IsLive(record) && !region.Excludes(record.position) ? pulled : Vec3{};
    }
}
