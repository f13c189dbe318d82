#pragma once

#include "platform/CompanionRecords.h"
#include "platform/HostIds.h"

// "ZDPlayLists": the companion playback plug-in's global record, through which the plug-in
// reaches the companion's live handler records and its registry of open effect files. The
// companion owns every object behind it, and they live as long as the companion is loaded.

// A list of the companion's records, found by host item.
template <class Entry>
class CompanionList {
public:
    // The first entry whose item is `item`, or null.
    virtual Entry* FindById(HostItemId item) = 0;

protected:
    ~CompanionList() = default;
};

using DisplacementList = CompanionList<DisplacementEntry>;  // entry.record is the record
using ItemMotionList = CompanionList<ItemMotionRecord>;     // the entry is the record

class SceneRecordList {
public:
    // The first scene record, or null.
    virtual SceneRecord* First() = 0;

protected:
    ~SceneRecordList() = default;
};

struct PlayLists {
    static constexpr const char* kName = "ZDPlayLists";

    EffectFileRegistry* effectFiles;  // the plug-in's registry operations run on it
    DisplacementList* displacements;
    ItemMotionList* itemMotions;
    SceneRecordList* scenes;
};
