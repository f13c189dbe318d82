#pragma once

#include <memory>
#include <vector>

#include "platform/PlayLists.h"

// The companion's own records and the lists through which the plug-in finds them.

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
};

class ItemMotionRecords final : public ItemMotionList {
public:
    ItemMotionRecord& Add(HostItemId item);
    ItemMotionRecord* FindById(HostItemId item) override;
    size_t Count() const { return records_.size(); }

private:
    std::vector<std::unique_ptr<ItemMotionRecord>> records_;
};

// The scene-wide records; the companion keeps one for the loaded scene.
class SceneRecords final : public SceneRecordList {
public:
    SceneRecord& Add();
    SceneRecord* First() override;

private:
    std::vector<std::unique_ptr<SceneRecord>> records_;
};
