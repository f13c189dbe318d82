#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/ParticleRecord.h"
#include "foundation/String.h"

// The particles of one group: a fixed number of records, allocated once by Resize and reused
// (emitters take free records, the death controller kills them, the Simulation's release
// step frees the killed ones), with the settings the group's effect-object commands use.
// The base of the particle group item.
//
// A buffer linked to actions or listed by a Simulation must be unlinked and removed before
// it is destroyed; they keep its address.
class ParticleBuffer {
public:
    // No records; takes the next serial id.
    ParticleBuffer();
    // A new serial id and the same simulate flag, name, effect-object type and source files;
    // as many records as the other, all free (particle states are not copied), time 0.
    ParticleBuffer(const ParticleBuffer& other);
    ParticleBuffer& operator=(const ParticleBuffer&) = delete;
    virtual ~ParticleBuffer() = default;

    // Every record to the free state (SetFree), then Time() := t.
    virtual void Reset(double t);
    // Frees every record (with its collision and details) and contact slot and allocates n
    // free records with a slot each; then Reset(0) through the virtual slot. False, with no
    // records left, for n = 0 or when the records cannot be allocated. Every particle is lost
    // either way.
    virtual bool Resize(uint32_t n);

    uint32_t Count() const { return count_; }
    // The records by index; the span is valid until the next Resize.
    std::span<ParticleRecord> Records() { return {records_.get(), count_}; }
    std::span<const ParticleRecord> Records() const { return {records_.get(), count_}; }
    // The records' collisions and details, by the same index; valid until the next Resize.
    std::span<ParticleCollision> Collisions() { return {collisions_.get(), count_}; }
    std::span<const ParticleCollision> Collisions() const { return {collisions_.get(), count_}; }
    std::span<ParticleDetails> Details() { return {details_.get(), count_}; }
    std::span<const ParticleDetails> Details() const { return {details_.get(), count_}; }
    // Puts the record at index, its collision and its details into the free state; index
    // below Count(). Out of line, so that a pass that frees a record now and then walks the
    // records with one index rather than with the offsets of the three arrays too.
    void SetFree(uint32_t index);
    // The place of the contact record of the record at index, which a collider points the
    // record's contact at; valid until the next Resize. Index below Count().
    ContactRecord& ContactSlot(uint32_t index) { return contacts_[index]; }
    // The time given to the last Reset, seconds.
    double Time() const { return time_; }

    // Every record below this index is taken (alive, dying or killed), so the emitters begin
    // their search for free records here; the scan from 0 would find the same ones. Reset
    // and the release step lower it. Whatever else puts a record into the free state must
    // call NoteFreed.
    uint32_t FirstFreeCandidate() const { return firstFreeCandidate_; }
    // An emitter found no free record below index.
    void NoteTakenBelow(uint32_t index) {
        if (index > firstFreeCandidate_) firstFreeCandidate_ = index;
    }
    // The record at index is free again.
    void NoteFreed(uint32_t index) {
        if (index < firstFreeCandidate_) firstFreeCandidate_ = index;
    }

    String name;                       // base name of the files the effect-object commands write
    int32_t effectObjectType = 0;      // kind of effect object the group creates
    std::vector<String> sourceFiles;   // object files the effect-object command uses
    // Identifies the group in project files. Buffers number themselves from a module-wide
    // counter (1 for the first, copies included); a project-file reader may overwrite it,
    // which does not move the counter.
    uint32_t serialId;
    int16_t simulate = 1;              // actions act on the buffer only while it is above 0

private:
    // Frees what Resize allocated for the records, their collisions and their details.
    struct ArrayDeleter {
        void operator()(void* memory) const;
    };

    // Releases the arrays, leaving none.
    void FreeRecords();

    double time_ = 0.0;
    uint32_t count_ = 0;
    uint32_t firstFreeCandidate_ = 0;
    std::unique_ptr<ParticleRecord[], ArrayDeleter> records_;
    std::unique_ptr<ParticleCollision[], ArrayDeleter> collisions_;
    std::unique_ptr<ParticleDetails[], ArrayDeleter> details_;
    // One per record, apart from the records, so that a collision needs no allocation and
    // the records stay small for the passes that never look at a contact.
    std::unique_ptr<ContactRecord[]> contacts_;
};
