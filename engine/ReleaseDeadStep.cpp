/*
 * Frees killed records range by range and keeps the lowest freed index in one shared field, which
 * FinishGroup hands to the buffer and resets for the next group.
 */
#include "engine/ReleaseDeadStep.h"

#include <algorithm>
#include <atomic>

void ReleaseDeadStep::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    const ParticleRecord* records = buffer.Records().data();
    uint32_t lowest = kNoneFreed;
    for (uint32_t i = begin; i < end; ++i) {
        if (ReleaseRecord(buffer, records[i], i)) lowest = std::min(lowest, i);
    }
    NoteLowestFreed(lowest);
}

void ReleaseDeadStep::NoteLowestFreed(uint32_t lowest) {
    if (lowest == kNoneFreed) return;
    std::atomic_ref<uint32_t> shared(lowestFreed_);
    uint32_t seen = shared.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once the stored index is equal or lower.
    while (lowest < seen && !shared.compare_exchange_weak(seen, lowest, std::memory_order_relaxed)) {
    }
}

void ReleaseDeadStep::FinishGroup(ParticleBuffer& buffer) {
    if (lowestFreed_ != kNoneFreed) buffer.NoteFreed(lowestFreed_);
    lowestFreed_ = kNoneFreed;
}
