#pragma once

#include <cstdint>

#include "engine/GroupLink.h"
#include "foundation/TreeNode.h"

class ParticleBuffer;

// The order keys that place every action in a sub-step. The Simulation applies its actions
// from the largest key to the smallest, comparing keys as signed 8-bit values; equal keys run
// in the order they were registered.
namespace ActionOrder {
// Frees killed records once per frame, after the last sub-step; never in the action list
// (as a signed 8-bit key it would sort last).
inline constexpr int8_t kReleaseDead = static_cast<int8_t>(129);
// While the accelerations still hold the previous sub-step's sum: the Spawner's sampler.
inline constexpr int8_t kSampleAcceleration = 121;
// Before anything adds to the accelerations of this sub-step.
inline constexpr int8_t kClearAcceleration = 120;
// Fountain, Hair, Spawner: new particles take part in this sub-step's forces and motion.
inline constexpr int8_t kEmitters = 100;
// Death Wish: killed particles receive no force and do not move.
inline constexpr int8_t kDeath = 90;
// Gravity, Drag, Wind, the fields, Flocking, Assembler, avoidance and hair dynamics: they add
// to the acceleration that the velocity integration then uses.
inline constexpr int8_t kForces = 70;
inline constexpr int8_t kIntegrateVelocity = 60;
// After the velocity: the integration is semi-implicit Euler.
inline constexpr int8_t kIntegratePosition = 50;
// Collision resolves the new positions against the path from the previous ones.
inline constexpr int8_t kCollision = 47;
inline constexpr int8_t kMimic = 45;
inline constexpr int8_t kShader = 30;
// Last: every layer written in this sub-step shows in the final colour.
inline constexpr int8_t kColorMix = 25;
}  // namespace ActionOrder

// How the Simulation may run an action's work on a buffer.
enum class RecordAccess {
    // The work reads or writes records besides the one it is on (emitters choosing free
    // records, pair forces, the spawner's tests): ApplyToGroup over the whole buffer, alone.
    WholeGroup,
    // Each record's work reads and writes that record only (and the action's own values) and
    // draws no random numbers: ApplyToRecords on blocks in any order, on any thread.
    EachRecord,
    // As EachRecord, but the work draws random numbers: the blocks run in index order on one
    // thread, so that the draws keep their sequence.
    EachRecordDrawing,
    // The work first takes records of the whole buffer (PrepareGroup, alone, as WholeGroup
    // works) and then works on each record it took as EachRecord does: ApplyToRecords on
    // blocks in any order, on any thread. PrepareGroup leaves the records themselves alone.
    GroupThenEachRecord,
};

// One unit of work of the simulation: told the time, then applied to the particle buffers
// of the groups linked to it. Every controller's physics is a subclass, and so are the
// Simulation's built-in steps.
//
// A subclass sets `order` in its constructor and overrides ApplyToGroup; one with animated
// values overrides SetTime (calling the base first, then evaluating its Parameters at t) and,
// when it keeps state across sub-steps, Reset.
class ParticleAction : public BaseObject {
public:
    ParticleAction() = default;
    // The order key, time and step length; every link copied into a new one (GroupLink's
    // copy). The copy is enabled whatever the original was.
    ParticleAction(const ParticleAction& other);
    ParticleAction& operator=(const ParticleAction&) = delete;
    ~ParticleAction() override = default;

    // The key the Simulation stores into `order` when the action is registered.
    virtual int8_t OrderKey() const { return order; }
    // dt := t - time, or 0 when that is negative or not finite (a step back in time never
    // reaches the physics); time := t; every link's weight is evaluated at t.
    virtual void SetTime(double t);
    // time := t, then SetTime(t) through the virtual slot: dt becomes 0 and a subclass
    // re-evaluates its values at t.
    virtual void Reset(double t);
    // When enabled: ApplyToGroup for every linked buffer, in link order, whose simulate flag
    // is above 0 and whose link weight exceeds kLinkWeightTolerance.
    virtual void ApplyToLinkedGroups();
    // Appends a link of weight 1 unless the buffer is linked already.
    virtual void LinkGroup(ParticleBuffer& buffer);
    // Removes and deletes the first link to the buffer; nothing when there is none.
    virtual void UnlinkGroup(ParticleBuffer& buffer);
    // The work on one buffer; the base does nothing. Walk buffer.Records() by index.
    virtual void ApplyToGroup(ParticleBuffer& buffer);

    // How the work of the present sub-step may run, asked after SetTime; WholeGroup unless a
    // subclass says otherwise. An action that answers otherwise implements ApplyToRecords and
    // makes its ApplyToGroup the same as PrepareGroup, then ApplyToRecords over every record,
    // then FinishGroup.
    virtual RecordAccess Access() const { return RecordAccess::WholeGroup; }
    // When enabled: PrepareGroup for every buffer ApplyToLinkedGroups would reach.
    void PrepareLinkedGroups();
    // For GroupThenEachRecord, before any ApplyToRecords of the buffer in this sub-step: the
    // work on the whole buffer. The base does nothing.
    virtual void PrepareGroup(ParticleBuffer& buffer);
    // The work on the records [begin, end) of the buffer; the base does nothing. May run on
    // several threads at once for disjoint ranges of the same buffer when Access is
    // EachRecord.
    virtual void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end);
    // After every block of the buffer: what must follow the work on all of its records. The
    // base does nothing.
    virtual void FinishGroup(ParticleBuffer& buffer);
    // True when the work neither reads nor writes the acceleration of any record, so that it
    // gives the same whether the accelerations are cleared before it or after; false unless a
    // subclass says otherwise.
    virtual bool LeavesAccelerationAlone() const { return false; }
    // True when ApplyToClearedRecords can stand for the clearing of the accelerations followed
    // by this action's ApplyToRecords; false unless a subclass says otherwise.
    virtual bool TakesOverClearing() const { return false; }
    // Where TakesOverClearing holds: zeroes the acceleration of every record in [begin, end),
    // whatever its state, and does ApplyToRecords' work there, in one pass, the records ending
    // as from the two passes one after the other. The base does nothing.
    virtual void ApplyToClearedRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end);

    // The link to the buffer, or null.
    GroupLink* FindLink(const ParticleBuffer& buffer) const;
    // Whether the work reaches the link's buffer now: the action is enabled, the buffer's
    // simulate flag is above 0 and the link's weight exceeds kLinkWeightTolerance.
    bool Reaches(const GroupLink& link) const;

    int8_t order = 0;      // place in the Simulation's action list; see ActionOrder
    GroupLinkList links;   // owned
    bool enabled = true;   // when false the action follows time but does no work
    double time = 0.0;     // seconds, from the last SetTime
    double dt = 0.0;       // seconds between the last two SetTime times; never negative
};
