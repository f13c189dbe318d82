/*
 * Keeps a queue of entries for each scope, kind and text; Add appends and Take removes from the
 * front, so entries under the same key come out in the order they went in.
 */
#include "scene/SceneEntryIndex.h"

#include <functional>

size_t SceneEntryIndex::KeyHash::operator()(const Key& key) const {
    const size_t text = std::hash<std::string>()(key.text);
    const size_t scope = std::hash<const SceneEntry*>()(key.scope);
    return text ^ (scope * 31) ^ (static_cast<size_t>(key.kind) << 1);
}

void SceneEntryIndex::Add(const SceneEntry* scope, EntryKind kind, std::string key, SceneEntry* entry) {
    entries_[Key{scope, kind, std::move(key)}].push_back(entry);
}

SceneEntry* SceneEntryIndex::Take(const SceneEntry* scope, EntryKind kind, const std::string& key) {
    const auto found = entries_.find(Key{scope, kind, key});
    // A queue drained by earlier takes stays in the map, so a key can be found with nothing left.
    if (found == entries_.end() || found->second.empty()) return nullptr;
    SceneEntry* entry = found->second.front();
    found->second.pop_front();
    return entry;
}
