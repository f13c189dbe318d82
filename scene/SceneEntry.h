#pragma once

#include <cstdint>

#include "foundation/String.h"
#include "foundation/TreeNode.h"
#include "platform/CompanionRecords.h"

class SceneEdits;

// One node of the scene model that the scene editor keeps: the scene itself (the root),
// a Layout item, or a plug-in block under an item. Entries come from Layout, from the scene
// file, or from both when the two were paired.
enum class SceneEntryType : int32_t {
    Scene = 1,
    Object = 2,
    Light = 3,
    Camera = 4,
    Bone = 5,
    ItemMotionPlugin = 8,
    DisplacementPlugin = 9,
    CompanionScene = 10,  // the companion's scene-wide options; no block in the file
    ObjectReplacementPlugin = 13,
};

// Entry flags.
inline constexpr uint32_t kEntrySelected = 1;     // selected in the scene pages
inline constexpr uint32_t kEntryMatched = 2;      // paired with a block of the file by the last read
inline constexpr uint32_t kEntryInLayout = 4;     // Layout has the item or the handler instance
inline constexpr uint32_t kEntryInFile = 8;       // the scene file has its block
inline constexpr uint32_t kEntryNullObject = 16;  // an object without a file, paired by name

// What a rewrite does with a plug-in's block: the value of a plug-in entry.
enum class PluginAction : int32_t { Keep = 0, Remove = 1, Add = 2 };

// The base of every entry, and the class of the root. Children are owned (TreeNode).
class SceneEntry : public TreeNode {
public:
    SceneEntry(SceneEntryType entryType, const String& entryName);

    SceneEntry* ParentEntry() const { return static_cast<SceneEntry*>(Parent()); }
    SceneEntry* FirstChildEntry() const { return static_cast<SceneEntry*>(FirstChild()); }
    SceneEntry* NextSiblingEntry() const { return static_cast<SceneEntry*>(NextSibling()); }

    bool IsItem() const;    // an object, light, camera or bone
    bool IsPlugin() const;  // types 8 to 13
    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
    // The entry after this one in pre-order within the whole tree: the first child, else the
    // next sibling of this entry or of its nearest ancestor that has one; null at the end.
    SceneEntry* NextInTree() const;

    // Takes a name as Layout gives it: the name, the base name (second name) and the clone
    // number of a trailing "(n)".
    void SetLayoutName(const char* layoutName);

    // Adds to edits what rewriting the scene file does for this entry. The root and the
    // items leave their lines as they are.
    virtual void Write(SceneEdits& edits) const;

    const SceneEntryType type;
    // The item's name as Layout gives it, or the path or name read from the file; a
    // plug-in's server name; the scene's name for the root.
    String name;
    // Objects: the object's file path (null objects: the base name); other items: the name
    // without a clone suffix; plug-ins: the server name.
    String secondName;
    uint32_t cloneNumber = 1;
    uint32_t flags = 0;
    // Line numbers of the first and last line of the entry's block in the scene file, from
    // 1; 0 when not in the file. A plug-in's block ends on the line before its "EndPlugin".
    uint32_t startLine = 0;
    uint32_t endLine = 0;
    // Items: the host's item identifier (0 for items only in the file); plug-ins: the
    // PluginAction.
    int32_t value = 0;
};

// An object, light, camera or bone.
class LayoutItemEntry : public SceneEntry {
public:
    LayoutItemEntry(SceneEntryType itemType, const String& itemName);
};

// An item-motion, displacement or object-replacement plug-in of another server than the
// companion's (and every object-replacement plug-in). Removing it drops its block.
class PluginEntry : public SceneEntry {
public:
    PluginEntry(SceneEntryType pluginType, const String& serverName);

    PluginAction Action() const { return static_cast<PluginAction>(value); }
    void SetAction(PluginAction action) { value = static_cast<int32_t>(action); }

    void Write(SceneEdits& edits) const override;
};

// The companion's item-motion handler on an item. Adding it writes its block right after
// the item's own block.
class CompanionMotionEntry : public PluginEntry {
public:
    // record: the companion's live record, or null when the block is only in the file.
    explicit CompanionMotionEntry(ItemMotionRecord* liveRecord, const String& serverName = kCompanionHandlerName);

    void Write(SceneEdits& edits) const override;

    ItemMotionRecord* const record;
};

// The companion's displacement handler on an object. Adding it writes its block after the
// object's block and the plug-in blocks before it.
class CompanionDisplacementEntry : public PluginEntry {
public:
    explicit CompanionDisplacementEntry(DisplacementRecord* liveRecord,
                                        const String& serverName = kCompanionHandlerName);

    void Write(SceneEdits& edits) const override;

    DisplacementRecord* const record;
};

// The companion's scene-wide options; nothing of it is in the scene file.
class CompanionSceneEntry : public SceneEntry {
public:
    explicit CompanionSceneEntry(SceneRecord* liveRecord);

    SceneRecord* const record;
};
