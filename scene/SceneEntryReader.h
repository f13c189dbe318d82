#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "scene/SceneEntryIndex.h"

class SceneEntry;

// Reads a scene file line by line into the entry tree: each item block and each item-motion,
// displacement and object-replacement plug-in block of the file is paired with the first
// entry of its name not yet paired, or becomes a new entry. Paired and new entries are
// flagged in the file and get the lines of their blocks.
//
// An item's block runs from its first line ("LoadObject", "LoadObjectLayer",
// "AddNullObject", "LightName", "BoneName", "CameraMotion") to the end of its motion: the
// "EndBehavior" line of the oldest files, the "Pre/PostBehavior" line of channel lists, or
// the line that closes the envelope of the last channel; without a motion, up to the next
// item or plug-in block. Plug-in blocks that follow belong to the item. A plug-in block runs
// from its "Plugin" line to the line before "EndPlugin".
class SceneEntryReader {
public:
    // Indexes every entry below root and clears their matched flags; contentFolder resolves
    // relative object paths (both the file's and Layout's).
    SceneEntryReader(SceneEntry& root, std::string contentFolder);

    // One line of the file, counted from 1.
    void ReadLine(std::string_view line, uint32_t number);
    // The end of the file, after line lastLine: an item block still open ends there.
    void Finish(uint32_t lastLine);

private:
    enum class State { Top, ItemBlock, PluginBlock };
    // Where the reader is within an item block.
    struct Motion {
        bool seen = false;      // the motion keyword was read
        uint32_t depth = 0;     // open "{" blocks
        uint32_t lastLine = 0;  // the last line that belongs to the block so far
    };

    void IndexTree();
    void ReadTopLine(std::string_view keyword, std::string_view rest, uint32_t number);
    bool ReadItemBlockLine(std::string_view line, std::string_view keyword, uint32_t number);
    void ReadPluginBlockLine(std::string_view keyword, uint32_t number);
    void EndItemBlock(uint32_t lastLine);

    void StartObject(std::string_view path, EntryKind kind, uint32_t number);
    void StartLight(std::string_view lightName, uint32_t number);
    void StartBone(std::string_view boneName, uint32_t number);
    void StartCamera(uint32_t number);
    void StartPlugin(std::string_view rest, uint32_t number);
    SceneEntry* ItemMotionPlugin(std::string_view server);
    SceneEntry* ObjectPlugin(EntryKind kind, std::string_view server);
    void EnterItem(SceneEntry& item, uint32_t number);

    SceneEntry* Claim(const SceneEntry* scope, EntryKind kind, const std::string& key);
    void Append(SceneEntry& parent, SceneEntry* child);
    void Prepend(SceneEntry& parent, SceneEntry* child);

    SceneEntry& root_;
    std::string contentFolder_;
    SceneEntryIndex index_;
    // Appending must not walk a long chain of children each time.
    std::unordered_map<const SceneEntry*, SceneEntry*> lastChildren_;
    State state_ = State::Top;
    Motion motion_;
    SceneEntry* currentObject_ = nullptr;
    SceneEntry* currentItem_ = nullptr;
    SceneEntry* currentPlugin_ = nullptr;  // null inside a block that is passed over
    std::string cameraName_;               // from "CameraName", for the next "CameraMotion"
};
