/*
 * Gives scene entries their tree walk, their split of layout names and their part in a rewrite.
 * Write passes from the specific to the general: companion entries turn an Add into a new block
 * and leave other actions to PluginEntry, which handles Remove. The base class contributes no
 * edits.
 */
#include "scene/SceneEntry.h"

#include <string_view>

#include "platform/ModuleDescriptor.h"
#include "scene/SceneEdits.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number between the last "(" and the closing ")" at the end of name, when there is
// one: digits only, fitting 32 bits. open is where the "(" stands.
bool ParseCloneSuffix(std::string_view name, size_t& open, uint32_t& number) {
    // The shortest suffix is three characters, as in "(1)".
    if (name.size() < 3 || name.back() != ')') return false;
    // The search starts before the closing bracket. A "(" directly in front of it means empty
    // brackets, which are no number.
    const size_t bracket = name.rfind('(', name.size() - 2);
    if (bracket == std::string_view::npos || bracket + 2 == name.size()) return false;
    uint64_t value = 0;
    for (char c : name.substr(bracket + 1, name.size() - bracket - 2)) {
        if (!IsDigit(c)) return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        // Testing after each digit keeps the 64-bit value from overflowing, however many digits
        // follow.
        if (value > UINT32_MAX) return false;
    }
    open = bracket;
    number = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

SceneEntry::SceneEntry(SceneEntryType entryType, const String& entryName)
    : type(entryType), name(entryName), secondName(entryName) {}

// This test and IsPlugin compare enumerator positions, so a new SceneEntryType has to be placed
// inside or outside these ranges on purpose.
bool SceneEntry::IsItem() const { return type >= SceneEntryType::Object && type <= SceneEntryType::Bone; }

bool SceneEntry::IsPlugin() const {
    return type >= SceneEntryType::ItemMotionPlugin && type <= SceneEntryType::ObjectReplacementPlugin;
}

// Goes to the first child, else to the next sibling of the entry or of its nearest ancestor that
// has one. Started inside a subtree, the walk carries on past that subtree's end.
SceneEntry* SceneEntry::NextInTree() const {
    if (SceneEntry* child = FirstChildEntry()) return child;
    for (const SceneEntry* at = this; at != nullptr; at = at->ParentEntry())
        if (SceneEntry* sibling = at->NextSiblingEntry()) return sibling;
    return nullptr;
}

// "Lamp (3)" gives the second name "Lamp" and clone number 3, with the blank before the bracket
// dropped. "Lamp (a)" has no valid number, so the whole name is kept with clone number 1. The full
// name stays in name either way.
void SceneEntry::SetLayoutName(const char* layoutName) {
    name = layoutName != nullptr ? layoutName : "";
    size_t open = 0;
    uint32_t number = 1;
    if (!ParseCloneSuffix(std::string_view(name.Text(), name.Length()), open, number)) {
        secondName = name;
        cloneNumber = 1;
        return;
    }
    while (open > 0 && name.Text()[open - 1] == ' ') --open;
    secondName = name.Left(static_cast<int32_t>(open));
    cloneNumber = number;
}

void SceneEntry::Write(SceneEdits&) const {}

LayoutItemEntry::LayoutItemEntry(SceneEntryType itemType, const String& itemName) : SceneEntry(itemType, itemName) {}

PluginEntry::PluginEntry(SceneEntryType pluginType, const String& serverName) : SceneEntry(pluginType, serverName) {}

void PluginEntry::Write(SceneEdits& edits) const {
    if (Action() == PluginAction::Remove) edits.Remove(*this);
}

CompanionMotionEntry::CompanionMotionEntry(ItemMotionRecord* liveRecord, const String& serverName)
    : PluginEntry(SceneEntryType::ItemMotionPlugin, serverName), record(liveRecord) {}

// The new block goes straight after the item's own block, ahead of its plug-in blocks.
void CompanionMotionEntry::Write(SceneEdits& edits) const {
    if (Action() == PluginAction::Add)
        return edits.AddCompanionBlock(*this, kItemMotionHandlerClass, BlockPlace::AfterItem);
    PluginEntry::Write(edits);
}

CompanionDisplacementEntry::CompanionDisplacementEntry(DisplacementRecord* liveRecord, const String& serverName)
    : PluginEntry(SceneEntryType::DisplacementPlugin, serverName), record(liveRecord) {}

// The new block goes behind the plug-ins that precede this entry. If there are none in the file,
// it shares its line with a new motion block, and the order of the calls decides.
void CompanionDisplacementEntry::Write(SceneEdits& edits) const {
    if (Action() == PluginAction::Add)
        return edits.AddCompanionBlock(*this, kDisplacementHandlerClass, BlockPlace::AfterPlugins);
    PluginEntry::Write(edits);
}

CompanionSceneEntry::CompanionSceneEntry(SceneRecord* liveRecord)
    : SceneEntry(SceneEntryType::CompanionScene, kCompanionHandlerName), record(liveRecord) {}
