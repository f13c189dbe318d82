/*
 * Overwrites particle state with values looked up by particle age. SetTime must run first: it
 * evaluates the switches at scene time, and ApplyToGroup reads their stored results once for the
 * whole group. Each live particle then has its switched-on position axes, angles and size
 * replaced, while the value parameters are evaluated at that particle's own age.
 */
#include "engine/MimicAction.h"

#include "engine/ParticleBuffer.h"
#include "engine/ParticleRecord.h"
#include "foundation/Quaternion.h"

void MimicAction::SetTime(double t) {
    ParticleAction::SetTime(t);
    for (Parameter* on : {&MimicX, &MimicY, &MimicZ, &MimicH, &MimicP, &MimicB, &MimicSize}) on->Evaluate(t);
}

void MimicAction::ApplyToGroup(ParticleBuffer& buffer) {
    const Channels channels{{MimicX.value > 0.0, MimicY.value > 0.0, MimicZ.value > 0.0},
                            {MimicH.value > 0.0, MimicP.value > 0.0, MimicB.value > 0.0},
                            MimicSize.value > 0.0};
    const bool anyPosition = channels.position[0] || channels.position[1] || channels.position[2];
    const bool anyAngle = channels.angle[0] || channels.angle[1] || channels.angle[2];
    const std::span<ParticleRecord> records = buffer.Records();
    const std::span<ParticleDetails> details = buffer.Details();
    // Records and details are parallel: index i is the same particle in both.
    for (size_t i = 0; i < records.size(); ++i) {
        ParticleRecord& record = records[i];
        if (!IsLive(record)) continue;
        // With time 2.5, a particle born at 2.0 reads its values at 0.5.
        const double age = time - record.birthTime;
        // A stuck particle stays where the collider holds it, but still turns and grows.
        if (anyPosition && !IsFrozen(record)) DrivePosition(record, details[i].birthPosition, channels.position, age);
        if (anyAngle) DriveRotation(details[i], channels.angle, age);
        if (channels.size) details[i].size = static_cast<float>(Size.Evaluate(age));
    }
}

// previousPosition was set by the position integration earlier in this sub-step, so the
// velocity is this sub-step's displacement over its length.
void MimicAction::DrivePosition(ParticleRecord& record, const Vec3& birthPosition, const bool (&on)[3], double age) {
    Parameter* const values[3] = {&X, &Y, &Z};
    double* const position[3] = {&record.position.x, &record.position.y, &record.position.z};
    double* const velocity[3] = {&record.velocity.x, &record.velocity.y, &record.velocity.z};
    const double birth[3] = {birthPosition.x, birthPosition.y, birthPosition.z};
    const double previous[3] = {record.previousPosition.x, record.previousPosition.y, record.previousPosition.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (!on[axis]) continue;
        *position[axis] = values[axis]->Evaluate(age) + birth[axis];
        // Uses the position just written. With birth 1, value 2, previous 2 and dt 0.5, the
        // position becomes 3 and the velocity 2. A zero dt cannot be divided by.
        if (dt != 0.0)
            *velocity[axis] = (*position[axis] - previous[axis]) / dt;
        else
            record.velocity = {};
    }
}

// The angles that are not driven are kept from the particle's present orientation.
void MimicAction::DriveRotation(ParticleDetails& details, const bool (&on)[3], double age) {
    Parameter* const values[3] = {&H, &P, &B};
    // One angle cannot be replaced inside a quaternion, so the orientation is split into heading
    // (x), pitch (y) and bank (z), changed there and rebuilt.
    Vec3 hpb = QuaternionToEuler(details.orientation);
    double* const angle[3] = {&hpb.x, &hpb.y, &hpb.z};
    for (int axis = 0; axis < 3; ++axis)
        if (on[axis]) *angle[axis] = values[axis]->Evaluate(age);
    details.orientation = EulerToQuaternion(hpb);
}
