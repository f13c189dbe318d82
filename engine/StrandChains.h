#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/ParticleRecord.h"

class ParticleBuffer;

// The newest particle of one strand in one particle group.
struct ChainLink {
    int32_t lastIndex = -1;         // its record; -1 while the strand is empty in the group
    float lastBirthTime = kNoTime;  // its birth time, which tells it from a later particle in the same record
};

// An emitter's strands in one particle group: where each strand's newest particle is, and
// which strand gets the next particle. Indexes name records of this group only.
class GroupStrands {
public:
    static constexpr uint32_t kNoStrand = std::numeric_limits<uint32_t>::max();

    GroupStrands(const ParticleBuffer& group, uint32_t strandCount) : group(&group), links(strandCount) {}

    // The strand for the next particle, from the cursor on (from the first strand when the
    // cursor has passed the last): a strand whose newest particle is gone (killed, or its
    // record taken by another particle) starts afresh; one whose newest index lies beyond the
    // group's records is passed over. kNoStrand when no strand is left: the particle is then
    // born unchained.
    uint32_t Select(std::span<const ParticleRecord> records);
    // The record at index, born at birthTime, becomes the newest particle of strand, and
    // the cursor moves to the next strand. Returns the strand's previous newest index (the
    // new particle's chain link), -1 for none.
    int32_t Append(uint32_t strand, uint32_t index, float birthTime);
    // Every strand empty, the cursor on the first.
    void Clear(uint32_t strandCount);

    // Whether the strand's newest particle still lives in its record, born when the strand
    // took it. False for an empty strand or an index beyond the records.
    static bool HoldsNewest(const ChainLink& link, std::span<const ParticleRecord> records);

    const ParticleBuffer* group;  // not owned; only compared
    std::vector<ChainLink> links;  // one per strand
    uint32_t cursor = 0;           // the strand that gets the next particle; links.size() for none
};

// An emitter's strands in every group it feeds. Each group keeps its own newest particles, so
// a chain link always names a record of the particle's own group. A group's state is made on
// its first use and kept until Rebuild changes the strand count; nothing is allocated while
// particles are emitted.
class StrandChains {
public:
    // strandCount empty strands in every group.
    void Rebuild(uint32_t strandCount);
    uint32_t StrandCount() const { return strandCount_; }

    // The group's strands, made empty when the group has none yet.
    GroupStrands& Of(const ParticleBuffer& group);
    // The group's strands, or null when the group has none yet.
    const GroupStrands* Find(const ParticleBuffer& group) const;
    // Drops the group's strands (the group is no longer fed).
    void Forget(const ParticleBuffer& group);

private:
    uint32_t strandCount_ = 0;
    std::vector<GroupStrands> groups_;
};
