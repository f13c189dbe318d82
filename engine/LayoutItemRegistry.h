#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/LayoutItem.h"
#include "platform/ItemInfo.h"

// The Layout items a project refers to: one LayoutItem per referenced host item, found by
// name or host identifier and shared by reference count. Every acquire is matched by one
// release of the same item; the registry deletes an item at its last release and deletes
// whatever is left when it is destroyed, so it must outlive every holder of its items.
//
// The host is an explicit dependency: the owner sets the "LW Item Info" service (null
// until then: nothing resolves and nothing is sampled) and the scene's frame rate.
class LayoutItemRegistry {
public:
    LayoutItemRegistry() = default;
    ~LayoutItemRegistry() = default;
    LayoutItemRegistry(const LayoutItemRegistry&) = delete;
    LayoutItemRegistry& operator=(const LayoutItemRegistry&) = delete;

    // The host's item service; it must stay valid while it is set.
    void SetItemInfo(const ItemInfo* itemInfo) { itemInfo_ = itemInfo; }
    const ItemInfo* HostItems() const { return itemInfo_; }
    // Velocities are central differences over half a frame either side: 0.5 / fps seconds
    // (1/60 s until set). A rate that is not positive and finite is ignored.
    void SetFramesPerSecond(double framesPerSecond);
    double HalfFrame() const { return halfFrame_; }

    // One more reference to the listed item of exactly this name, or to a new item of that
    // name resolved against the host (identifier 0 when the host has none).
    LayoutItem* AcquireByName(const String& name);
    // One more reference to the listed item of this identifier, or to a new item named as the
    // host names it ("(unknown item)" when the host gives no name). Null for identifier 0.
    LayoutItem* AcquireById(HostItemId id);
    // One more reference to an item already listed, for a holder that copies another's.
    void Acquire(LayoutItem& item);
    // Drops one reference to the item; at the last one the item is unlisted and deleted.
    // Null does nothing.
    void Release(LayoutItem* item);

    // Sets the item's identifier from its name, ignoring case: the host's objects first;
    // then "(none)" gives 0; then cameras, lights and bones. Unmatched, the identifier stays.
    void ResolveName(LayoutItem& item) const;
    // ResolveName for every listed item, in list order.
    void ResolveAll();
    // Sample(t) of every listed item, in list order.
    void SampleAll(double t);
    // Takes the host's current name of every resolved item (renamed in the scene); an item
    // the host no longer knows keeps its name.
    void RefreshNames();

    LayoutItem* FindById(HostItemId id) const;
    LayoutItem* FindByName(const String& name) const;  // exact, case-sensitive
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }

private:
    HostItemId FindHostItem(ItemType type, const String& name) const;
    HostItemId FindHostBone(const String& name) const;

    const ItemInfo* itemInfo_ = nullptr;
    double halfFrame_ = 1.0 / 60.0;
    std::vector<std::unique_ptr<LayoutItem>> items_;  // in acquisition order
};
