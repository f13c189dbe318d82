#include "host/scene/HostScene.h"

#include <cassert>
#include <cmath>

namespace {

constexpr int kTypeShift = 28;
[[maybe_unused]] constexpr uint32_t kIndexLimit = 1u << kTypeShift;  // per type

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
    return bone;
}

HostItem& HostScene::Add(HostItemType type, const std::string& baseName, ObjectSource source,
                         const std::string& sourceText) {
    const auto typeIndex = static_cast<uint32_t>(type);
    assert(typeCounts_[typeIndex] < kIndexLimit);
    const uint32_t id = ((typeIndex + 1) << kTypeShift) | typeCounts_[typeIndex]++;
    items_.push_back(
        std::make_unique<HostItem>(type, id, CloneName(type, baseName, items_.size()), baseName, source, sourceText));
    return *items_.back();
}

// Layout tells apart items of one type that share a name by numbering the later ones:
// "Box", "Box (2)", "Box (3)". Bones are named within their object and keep their names.
std::string HostScene::CloneName(HostItemType type, const std::string& baseName, size_t before) const {
    if (type == HostItemType::Bone) return baseName;
    int count = 0;
    for (size_t i = 0; i < before; ++i)
        if (items_[i]->Type() == type && items_[i]->baseName_ == baseName) ++count;
    return count == 0 ? baseName : baseName + " (" + std::to_string(count + 1) + ")";
}

void HostScene::Rename(HostItem& item, const std::string& baseName) {
    item.baseName_ = baseName;
    item.name_ = CloneName(item.Type(), baseName, IndexOf(item));
}

bool HostScene::SetParent(HostItem& child, const HostItem* parent) {
    for (const HostItem* above = parent; above != nullptr; above = above->Parent())
        if (above == &child) return false;
    child.parent_ = parent;
    return true;
}

HostItem* HostScene::FindById(uint32_t id) const {
    const uint32_t typeNumber = id >> kTypeShift;
    if (typeNumber < 1 || typeNumber > 4) return nullptr;
    for (const auto& item : items_)
        if (item->Id() == id) return item.get();
    return nullptr;
}

const HostItem* HostScene::First(HostItemType type, const HostItem* owner) const {
    if (type != HostItemType::Bone) return FindFrom(0, type, nullptr);
    return owner == nullptr ? nullptr : FindFrom(0, type, owner);
}

const HostItem* HostScene::Next(const HostItem& item) const {
    return FindFrom(IndexOf(item) + 1, item.Type(), item.Owner());
}

const HostItem* HostScene::FindFrom(size_t start, HostItemType type, const HostItem* owner) const {
    for (size_t i = start; i < items_.size(); ++i) {
        const HostItem& item = *items_[i];
        if (item.Type() != type) continue;
        if (item.Owner() != owner) continue;
        return &item;
    }
    return nullptr;
}

size_t HostScene::IndexOf(const HostItem& item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &item) return i;
    assert(false && "the item belongs to another scene");
    return items_.size();
}
