/*
 * Holds each record through a unique_ptr, so references and pointers given out stay valid when the
 * vector grows. The index keeps raw pointers into those same objects, and as no record is ever
 * removed singly, they stay good for the life of the list.
 */
#include "host/companion/CompanionRecordLists.h"

namespace {

template <class Record>
Record* Found(const std::unordered_map<HostItemId, Record*>& index, HostItemId item) {
    const auto found = index.find(item);
    return found == index.end() ? nullptr : found->second;
}

}  // namespace

CompanionDisplacement& DisplacementRecords::Add(HostItemId item) {
    records_.push_back(std::make_unique<CompanionDisplacement>(item));
    // try_emplace leaves an existing entry alone; assigning through operator[] would redirect
    // lookups to the newer record.
    byItem_.try_emplace(item, &records_.back()->entry);
    return *records_.back();
}

DisplacementEntry* DisplacementRecords::FindById(HostItemId item) { return Found(byItem_, item); }

ItemMotionRecord& ItemMotionRecords::Add(HostItemId item) {
    records_.push_back(std::make_unique<ItemMotionRecord>());
    records_.back()->item = item;
    byItem_.try_emplace(item, records_.back().get());
    return *records_.back();
}

ItemMotionRecord* ItemMotionRecords::FindById(HostItemId item) { return Found(byItem_, item); }

SceneRecord& SceneRecords::Add() {
    records_.push_back(std::make_unique<SceneRecord>());
    return *records_.back();
}

SceneRecord* SceneRecords::First() { return records_.empty() ? nullptr : records_.front().get(); }
