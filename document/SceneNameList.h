#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/NamedObject.h"
#include "foundation/PointerList.h"

// The names of the host scene's Layout items or images, each with its host identifier, in
// the host's order. The list owns its entries; the editors' choices read them by index.
class SceneNameList {
public:
    SceneNameList() = default;
    SceneNameList(const SceneNameList&) = delete;
    SceneNameList& operator=(const SceneNameList&) = delete;

    void Add(HostItemId id, const char* name);
    void Clear();

    // Null past the end.
    const NamedObject* At(int32_t index) const;
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    // The entries as the list type the rest of the system finds names in.
    IdNameList<NamedObject>& Entries() { return list_; }

private:
    std::vector<std::unique_ptr<NamedObject>> entries_;
    IdNameList<NamedObject> list_;
};

// Module-wide: the scene's Layout items (objects, lights, cameras) and its images. The
// module fills them when the plug-in is activated and empties them when it ends; the item
// and image choices read them.
SceneNameList& LayoutItemNames();
SceneNameList& ImageNames();
