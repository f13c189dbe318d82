#include "host/companion/CompanionRecordLists.h"

CompanionDisplacement& DisplacementRecords::Add(HostItemId item) {
    records_.push_back(std::make_unique<CompanionDisplacement>(item));
    return *records_.back();
}

DisplacementEntry* DisplacementRecords::FindById(HostItemId item) {
    for (const std::unique_ptr<CompanionDisplacement>& record : records_)
        if (record->entry.item == item) return &record->entry;
    return nullptr;
}

ItemMotionRecord& ItemMotionRecords::Add(HostItemId item) {
    records_.push_back(std::make_unique<ItemMotionRecord>());
    records_.back()->item = item;
    return *records_.back();
}

ItemMotionRecord* ItemMotionRecords::FindById(HostItemId item) {
    for (const std::unique_ptr<ItemMotionRecord>& record : records_)
        if (record->item == item) return record.get();
    return nullptr;
}

SceneRecord& SceneRecords::Add() {
    records_.push_back(std::make_unique<SceneRecord>());
    return *records_.back();
}

SceneRecord* SceneRecords::First() { return records_.empty() ? nullptr : records_.front().get(); }
