/*
 * Turns marked plug-in entries into line removals and additions, numbered by the scene file as it
 * was read. Entries report their edits in any order, and Sort then puts both lists in file order.
 * A refused edit adds nothing to either list, but later edits are still gathered, so Refused has
 * to be checked before the lists are used.
 */
#include "scene/SceneEdits.h"

#include <algorithm>

#include "platform/CompanionRecords.h"
#include "scene/SceneEntry.h"

namespace {

// The last "EndPlugin" line (the one after a block's end line) of the item's plug-in blocks
// that come before entry among its children; 0 when there are none.
uint32_t EndOfPluginsBefore(const SceneEntry& item, const SceneEntry& entry) {
    // The largest line is kept, so siblings need not be in file order. A block whose endLine is 40
    // counts as 41.
    uint32_t last = 0;
    for (const SceneEntry* sibling = item.FirstChildEntry(); sibling != nullptr && sibling != &entry;
         sibling = sibling->NextSiblingEntry())
        if (sibling->IsPlugin() && sibling->startLine != 0 && sibling->endLine != 0)
            last = std::max(last, sibling->endLine + 1);
    return last;
}

}  // namespace

void SceneEdits::Remove(const SceneEntry& plugin) {
    if (plugin.startLine == 0) return;
    if (plugin.endLine == 0) {
        String message;
        message.Format("The plug-in '%s' at line %u has no EndPlugin line, so it cannot be removed.",
                       plugin.name.Text(), plugin.startLine);
        return Refuse(message);
    }
    removals_.push_back({plugin.startLine, plugin.endLine + 1});
}

void SceneEdits::AddCompanionBlock(const SceneEntry& plugin, const char* handlerClass, BlockPlace place) {
    const SceneEntry* item = plugin.ParentEntry();
    if (item == nullptr || !item->IsItem()) return Refuse("A plug-in can only be added to a Layout item.");
    String message;
    if (!item->Has(kEntryInFile)) {
        message.Format("'%s' is not in the scene file: save the scene in Layout, then add the plug-in again.",
                       item->name.Text());
        return Refuse(message);
    }
    if (item->endLine == 0) {
        message.Format("The block of '%s' at line %u has no end, so no plug-in can be added to it.",
                       item->name.Text(), item->startLine);
        return Refuse(message);
    }
    // With the item's end at 30 and an earlier plug-in's endLine at 41, AfterPlugins gives 42.
    // Without earlier plug-ins the helper returns 0 and the item's end stands.
    uint32_t after = item->endLine;
    if (place == BlockPlace::AfterPlugins) after = std::max(after, EndOfPluginsBefore(*item, plugin));
    additions_.push_back({after,
                          {std::string("Plugin ") + handlerClass + " 1 " + kCompanionHandlerName, kCompanionBlockEnd,
                           "EndPlugin"}});
}

void SceneEdits::Sort() {
    std::sort(removals_.begin(), removals_.end(),
              [](const SceneRemoval& a, const SceneRemoval& b) { return a.first < b.first; });
    std::stable_sort(additions_.begin(), additions_.end(),
                     [](const SceneAddition& a, const SceneAddition& b) { return a.afterLine < b.afterLine; });
}

void SceneEdits::Refuse(const String& message) {
    if (!Refused()) refusal_ = message;
}
