#include "host/scene/HostScene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

constexpr int kTypeShift = 28;
constexpr uint32_t kIndexLimit = 1u << kTypeShift;  // per type

// The file's name without folder: the text after the last slash, backslash or drive colon.
std::string WithoutFolder(const std::string& path) {
    const size_t slash = path.find_last_of("/\\:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

void HostScene::SetFileName(const std::string& path) {
    fileName_ = path;
    name_ = WithoutFolder(path);
}

void HostScene::SetFramesPerSecond(double fps) {
    assert(fps >= kMinFramesPerSecond && fps <= kMaxFramesPerSecond);
    framesPerSecond_ = fps;
}

HostItem& HostScene::AddObject(const std::string& filePath) {
    return Add(HostItemType::Object, WithoutExtension(WithoutFolder(filePath)), ObjectSource::File, filePath);
}

HostItem& HostScene::AddNullObject(const std::string& name) {
    return Add(HostItemType::Object, name, ObjectSource::Null, name);
}

HostItem& HostScene::AddLight(const std::string& name) {
    return Add(HostItemType::Light, name, ObjectSource::None, {});
}

HostItem& HostScene::AddCamera(const std::string& name) {
    return Add(HostItemType::Camera, name, ObjectSource::None, {});
}

HostItem& HostScene::AddBone(const std::string& name, const HostItem& object) {
    assert(object.Type() == HostItemType::Object);
    HostItem& bone = Add(HostItemType::Bone, name, ObjectSource::None, {});
    bone.owner_ = &object;
    bone.parent_ = &object;
    ItemList& bones = bonesOf_[&object];
    bone.listIndex_ = bones.size();
    bones.push_back(&bone);
    return bone;
}

HostItem& HostScene::Add(HostItemType type, const std::string& baseName, ObjectSource source,
                         const std::string& sourceText) {
    const auto typeIndex = static_cast<uint32_t>(type);
    assert(typeCounts_[typeIndex] < kIndexLimit);
    const uint32_t id = ((typeIndex + 1) << kTypeShift) | typeCounts_[typeIndex]++;
    items_.push_back(std::make_unique<HostItem>(type, id, baseName, baseName, source, sourceText));
    HostItem& item = *items_.back();
    item.sceneIndex_ = items_.size() - 1;
    item.listIndex_ = byType_[typeIndex].size();
    byType_[typeIndex].push_back(&item);
    if (type != HostItemType::Bone) {
        Namesakes(item).push_back(item.sceneIndex_);  // the last index, so the list stays ascending
        item.name_ = CloneName(item);
    }
    return item;
}

// Layout tells apart items of one type that share a name by numbering the later ones:
// "Box", "Box (2)", "Box (3)". Bones are named within their object and keep their names.
std::string HostScene::CloneName(const HostItem& item) const {
    if (item.Type() == HostItemType::Bone) return item.baseName_;
    const auto found = namesakes_.find({item.Type(), item.baseName_});
    const size_t before = found == namesakes_.end()
                              ? 0
                              : static_cast<size_t>(std::lower_bound(found->second.begin(), found->second.end(),
                                                                     item.sceneIndex_) -
                                                    found->second.begin());
    return before == 0 ? item.baseName_ : item.baseName_ + " (" + std::to_string(before + 1) + ")";
}

// The item moves from the namesakes of its old name to those of the new one.
void HostScene::Rename(HostItem& item, const std::string& baseName) {
    if (item.Type() == HostItemType::Bone) {
        item.baseName_ = item.name_ = baseName;
        return;
    }
    std::vector<size_t>& old = Namesakes(item);
    old.erase(std::lower_bound(old.begin(), old.end(), item.sceneIndex_));
    item.baseName_ = baseName;
    std::vector<size_t>& now = Namesakes(item);
    now.insert(std::lower_bound(now.begin(), now.end(), item.sceneIndex_), item.sceneIndex_);
    item.name_ = CloneName(item);
}

bool HostScene::SetParent(HostItem& child, const HostItem* parent) {
    for (const HostItem* above = parent; above != nullptr; above = above->Parent())
        if (above == &child) return false;
    child.parent_ = parent;
    return true;
}

bool HostScene::SetParents(std::span<const ParentLink> links, size_t& closing) {
    std::vector<const HostItem*> before;
    std::vector<size_t> lastLink(items_.size(), SIZE_MAX);  // by scene index
    for (size_t i = 0; i < links.size(); ++i) {
        before.push_back(links[i].child->parent_);
        links[i].child->parent_ = links[i].parent;
        lastLink[links[i].child->sceneIndex_] = i;
    }
    closing = FirstLoopClosing(lastLink);
    if (closing == SIZE_MAX) return true;
    for (size_t i = links.size(); i-- > 0;) links[i].child->parent_ = before[i];
    return false;
}

// Walks up from every item once, colouring the items on the walk; meeting one of the walk's
// own items again is a loop. Links are applied in order, so a loop closes at the latest link
// of its items; the loop that closes first is the one reported. SIZE_MAX: no loop.
size_t HostScene::FirstLoopClosing(const std::vector<size_t>& lastLink) const {
    enum class Mark : uint8_t { Unvisited, OnWalk, Done };
    std::vector<Mark> marks(items_.size(), Mark::Unvisited);
    std::vector<const HostItem*> walk;
    size_t first = SIZE_MAX;
    for (const auto& start : items_) {
        walk.clear();
        const HostItem* item = start.get();
        for (; item != nullptr && marks[item->sceneIndex_] == Mark::Unvisited; item = item->parent_) {
            marks[item->sceneIndex_] = Mark::OnWalk;
            walk.push_back(item);
        }
        if (item != nullptr && marks[item->sceneIndex_] == Mark::OnWalk) {
            // The scene had no loop before the links, so at least one item of it has a link.
            size_t closed = 0;
            for (auto on = std::find(walk.begin(), walk.end(), item); on != walk.end(); ++on)
                if (lastLink[(*on)->sceneIndex_] != SIZE_MAX) closed = std::max(closed, lastLink[(*on)->sceneIndex_]);
            first = std::min(first, closed);
        }
        for (const HostItem* walked : walk) marks[walked->sceneIndex_] = Mark::Done;
    }
    return first;
}

HostItem* HostScene::FindById(uint32_t id) const {
    const uint32_t typeNumber = id >> kTypeShift;
    if (typeNumber < 1 || typeNumber > 4) return nullptr;
    const ItemList& list = byType_[typeNumber - 1];
    const uint32_t index = id & (kIndexLimit - 1);
    return index < list.size() ? list[index] : nullptr;
}

const HostScene::ItemList* HostScene::ListOf(HostItemType type, const HostItem* owner) const {
    if (type != HostItemType::Bone) return &byType_[static_cast<size_t>(type)];
    const auto found = bonesOf_.find(owner);
    return found == bonesOf_.end() ? nullptr : &found->second;
}

const HostItem* HostScene::First(HostItemType type, const HostItem* owner) const {
    const ItemList* list = ListOf(type, owner);
    return list == nullptr || list->empty() ? nullptr : list->front();
}

const HostItem* HostScene::Next(const HostItem& item) const {
    const ItemList* list = ListOf(item.Type(), item.Owner());
    const size_t next = item.listIndex_ + 1;
    return list != nullptr && next < list->size() ? (*list)[next] : nullptr;
}
