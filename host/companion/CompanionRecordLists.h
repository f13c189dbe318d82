#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/PlayLists.h"

// The companion's own records and the lists through which the plug-in finds them. A scene
// may give tens of thousands of items a record, and the plug-in looks up each of them, so
// records are found by item through an index: the first record of an item is the one found.

class CompanionDisplacement final : public DisplacementRecord {
public:
    explicit CompanionDisplacement(HostItemId item) { entry.item = item; }
    // Playback state would be rebuilt here; the stand-in's companion plays nothing.
    void SetEffectFile(EffectFile* file) override { effectFile = file; }
};

class DisplacementRecords final : public DisplacementList {
public:
    CompanionDisplacement& Add(HostItemId item);
    DisplacementEntry* FindById(HostItemId item) override;
    size_t Count() const { return records_.size(); }

private:
    std::vector<std::unique_ptr<CompanionDisplacement>> records_;
    std::unordered_map<HostItemId, DisplacementEntry*> byItem_;
};

class ItemMotionRecords final : public ItemMotionList {
public:
    ItemMotionRecord& Add(HostItemId item);
    ItemMotionRecord* FindById(HostItemId item) override;
    size_t Count() const { return records_.size(); }

private:
    std::vector<std::unique_ptr<ItemMotionRecord>> records_;
    std::unordered_map<HostItemId, ItemMotionRecord*> byItem_;
};

// The scene-wide records; the companion keeps one for the loaded scene.
class SceneRecords final : public SceneRecordList {
public:
    SceneRecord& Add();
    SceneRecord* First() override;

private:
    std::vector<std::unique_ptr<SceneRecord>> records_;
};
