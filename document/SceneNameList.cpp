/*
 * Keeps each entry twice: owned in a vector, and as a plain pointer in the list used for lookups.
 */
#include "document/SceneNameList.h"

void SceneNameList::Add(HostItemId id, const char* name) {
    auto entry = std::make_unique<NamedObject>();
    entry->id = id;
    entry->name = name ? name : "";
    list_.Append(entry.get());
    entries_.push_back(std::move(entry));
}

void SceneNameList::Clear() {
    // The plain pointers go first, so the list doesn't hold entries already deleted.
    list_.Clear();
    entries_.clear();
}

const NamedObject* SceneNameList::At(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return entries_[static_cast<size_t>(index)].get();
}

SceneNameList& LayoutItemNames() {
    static SceneNameList names;
    return names;
}

SceneNameList& ImageNames() {
    static SceneNameList names;
    return names;
}
