/*
 * Deals new particles out to strands in turn and links each to its predecessor, separately for
 * each particle group. The calls go in the order Of, Select, Append: Select only finds a strand,
 * and the cursor moves past it once Append has recorded the particle. Stored birth times tie a
 * link to one particle, because record indexes are reused.
 */
#include "engine/StrandChains.h"

#include <bit>


uint32_t GroupStrands::Select(std::span<const ParticleRecord> records) {
    // Wraps only on entry: with three strands, appending to strand 2 leaves the cursor at 3, and
    // the next call starts at 0.
    if (cursor >= links.size()) cursor = 0;
    for (; cursor < links.size(); ++cursor) {
        ChainLink& link = links[cursor];
        if (link.lastIndex == -1) return cursor;
        if (static_cast<uint32_t>(link.lastIndex) >= records.size()) continue;
        // A record freed by the release step may already hold another strand's particle,
        // still alive: only the birth time tells that the strand's own particle is gone.
        if (!HoldsNewest(link, records)) link = ChainLink{};
        return cursor;
    }
    return kNoStrand;
}

int32_t GroupStrands::Append(uint32_t strand, uint32_t index, float birthTime) {
    ChainLink& link = links[strand];
    const int32_t previous = link.lastIndex;
    link.lastIndex = static_cast<int32_t>(index);
    link.lastBirthTime = birthTime;
    cursor = strand + 1;
    return previous;
}

void GroupStrands::Clear(uint32_t strandCount) {
    links.assign(strandCount, ChainLink{});
    cursor = 0;
}

bool GroupStrands::HoldsNewest(const ChainLink& link, std::span<const ParticleRecord> records) {
    if (link.lastIndex < 0 || static_cast<uint32_t>(link.lastIndex) >= records.size()) return false;
    const ParticleRecord& newest = records[static_cast<uint32_t>(link.lastIndex)];
    // Comparing bits makes the match exact, so even a NaN birth time matches itself.
    return IsLive(newest) && std::bit_cast<uint32_t>(newest.birthTime) == std::bit_cast<uint32_t>(link.lastBirthTime);
}

void StrandChains::Rebuild(uint32_t strandCount) {
    strandCount_ = strandCount;
    for (GroupStrands& strands : groups_) strands.Clear(strandCount);
}

GroupStrands& StrandChains::Of(const ParticleBuffer& group) {
    for (GroupStrands& strands : groups_)
        if (strands.group == &group) return strands;
    // Growing groups_ can move its elements, so references and pointers from earlier Of or Find
    // calls must not be kept across this.
    return groups_.emplace_back(group, strandCount_);
}

const GroupStrands* StrandChains::Find(const ParticleBuffer& group) const {
    for (const GroupStrands& strands : groups_)
        if (strands.group == &group) return &strands;
    return nullptr;
}

void StrandChains::Forget(const ParticleBuffer& group) {
    std::erase_if(groups_, [&](const GroupStrands& strands) { return strands.group == &group; });
}
