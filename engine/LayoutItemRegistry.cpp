/*
 * Keeps the list behind the shared Layout items. Each acquire searches the list first and appends
 * a new item only when nothing matches, then counts the reference; a release finds the item by
 * address and erases it when its count runs out. Names turn into identifiers by walking the host's
 * items, so resolving needs the item service set beforehand. Sampling, resolving and renaming all
 * walk the same list.
 */
#include "engine/LayoutItemRegistry.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

constexpr const char* kUnknownItemName = "(unknown item)";

// The host gives a null name for an item it no longer has (deleted from the scene).
bool NameMatches(const ItemInfo& host, HostItemId id, const String& name) {
    const char* hostName = host.name(id);
    return hostName != nullptr && name.CompareNoCase(hostName) == 0;
}

}  // namespace

void LayoutItemRegistry::SetFramesPerSecond(double framesPerSecond) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative rates.
    if (!(framesPerSecond > 0.0) || !std::isfinite(framesPerSecond)) return;
    // At 25 frames per second this gives 0.02 s.
    halfFrame_ = 0.5 / framesPerSecond;
}

LayoutItem* LayoutItemRegistry::AcquireByName(const String& name) {
    LayoutItem* item = FindByName(name);
    if (item == nullptr) {
        // The list is searched case-sensitively but the host is not, so names differing only in
        // case become two items that can resolve to the same identifier; FindById then returns the
        // one listed first.
        auto created = std::make_unique<LayoutItem>(*this, 0, name);
        ResolveName(*created);
        items_.push_back(std::move(created));
        item = items_.back().get();
    }
    ++item->refCount_;
    return item;
}

LayoutItem* LayoutItemRegistry::AcquireById(HostItemId id) {
    if (id == 0) return nullptr;  // several unresolved items share 0: it names none of them
    LayoutItem* item = FindById(id);
    if (item == nullptr) {
        const char* hostName = itemInfo_ != nullptr ? itemInfo_->name(id) : nullptr;
        items_.push_back(std::make_unique<LayoutItem>(*this, id, hostName != nullptr ? hostName : kUnknownItemName));
        item = items_.back().get();
    }
    ++item->refCount_;
    return item;
}

void LayoutItemRegistry::Acquire(LayoutItem& item) {
    assert(&item.Registry() == this && item.refCount_ > 0);
    ++item.refCount_;
}

// By the item itself, never by identifier: unresolved items all have identifier 0, and
// releasing the wrong one would delete an item that another holder still uses.
void LayoutItemRegistry::Release(LayoutItem* item) {
    if (item == nullptr) return;
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& listed) { return listed.get() == item; });
    assert(found != items_.end());
    // The pointer is only compared up to here, so one that is not listed is never dereferenced,
    // even with assertions compiled out.
    if (found == items_.end()) return;
    // Erasing destroys the item. The others are separate heap objects, so pointers to them stay
    // valid when the list closes up.
    if (--item->refCount_ <= 0) items_.erase(found);
}

void LayoutItemRegistry::ResolveName(LayoutItem& item) const {
    // Objects are tried before the "(none)" test, so a scene object that really has that name wins
    // over the meaning of no item.
    HostItemId id = FindHostItem(ItemType::Object, item.name);
    if (id == 0 && item.name.CompareNoCase("(none)") == 0) {
        item.id = 0;
        return;
    }
    if (id == 0) id = FindHostItem(ItemType::Camera, item.name);
    if (id == 0) id = FindHostItem(ItemType::Light, item.name);
    if (id == 0) id = FindHostBone(item.name);
    if (id != 0) item.id = id;
}

void LayoutItemRegistry::ResolveAll() {
    for (const auto& item : items_) ResolveName(*item);
}

void LayoutItemRegistry::SampleAll(double t) {
    for (const auto& item : items_) item->Sample(t);
}

void LayoutItemRegistry::RefreshNames() {
    if (itemInfo_ == nullptr) return;
    for (const auto& item : items_) {
        // An unresolved item keeps the name it was asked for, which a later ResolveAll can still
        // match.
        if (item->id == 0) continue;
        const char* hostName = itemInfo_->name(item->id);
        if (hostName != nullptr && !item->name.Equals(hostName)) item->name = hostName;
    }
}

// Identifier 0 would return the first unresolved item, which is why AcquireById turns it away
// beforehand.
LayoutItem* LayoutItemRegistry::FindById(HostItemId id) const {
    for (const auto& item : items_)
        if (item->id == id) return item.get();
    return nullptr;
}

LayoutItem* LayoutItemRegistry::FindByName(const String& name) const {
    for (const auto& item : items_)
        if (item->name.Equals(name)) return item.get();
    return nullptr;
}

// The first host item of the type whose name matches, or 0.
HostItemId LayoutItemRegistry::FindHostItem(ItemType type, const String& name) const {
    if (itemInfo_ == nullptr) return 0;
    for (HostItemId id = itemInfo_->first(type, 0); id != 0; id = itemInfo_->next(id))
        if (NameMatches(*itemInfo_, id, name)) return id;
    return 0;
}

// Bones belong to objects: the bones of every object in turn.
HostItemId LayoutItemRegistry::FindHostBone(const String& name) const {
    if (itemInfo_ == nullptr) return 0;
    for (HostItemId object = itemInfo_->first(ItemType::Object, 0); object != 0; object = itemInfo_->next(object))
        for (HostItemId bone = itemInfo_->first(ItemType::Bone, object); bone != 0; bone = itemInfo_->next(bone))
            if (NameMatches(*itemInfo_, bone, name)) return bone;
    return 0;
}
