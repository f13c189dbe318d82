#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/String.h"

class SceneEntry;

// Where an added block goes: right after its item's block, or after the item's block and
// every plug-in block of the item that comes before the added entry among its children.
enum class BlockPlace { AfterItem, AfterPlugins };

// Lines first to last (inclusive) are dropped.
struct SceneRemoval {
    uint32_t first;
    uint32_t last;
};

// Lines written after line afterLine of the scene file (after the last line when the file
// is shorter).
struct SceneAddition {
    uint32_t afterLine;
    std::vector<std::string> lines;
};

// The changes a rewrite makes to the scene file, gathered from the entries and then put in
// the order of the file's lines, which the entry tree does not follow: plug-in entries read
// from the file sit first among their item's children, and items found only in the file
// come after Layout's. An edit that cannot be made is refused with a message; the first
// refusal is kept.
class SceneEdits {
public:
    // Drops the plug-in's block from its "Plugin" line through its "EndPlugin" line;
    // nothing when the block is not in the file.
    void Remove(const SceneEntry& plugin);
    // The companion's block for the plug-in entry: "Plugin <handlerClass> 1 Zandrel", the
    // end tag and "EndPlugin". Refused when the entry's item is not in the file.
    void AddCompanionBlock(const SceneEntry& plugin, const char* handlerClass, BlockPlace place);

    // Removals by their first line, additions by the line they follow; additions after the
    // same line keep the order in which they were made.
    void Sort();

    bool Refused() const { return !refusal_.IsEmpty(); }
    const String& Refusal() const { return refusal_; }
    const std::vector<SceneRemoval>& Removals() const { return removals_; }
    const std::vector<SceneAddition>& Additions() const { return additions_; }

private:
    void Refuse(const String& message);

    std::vector<SceneRemoval> removals_;
    std::vector<SceneAddition> additions_;
    String refusal_;
};
