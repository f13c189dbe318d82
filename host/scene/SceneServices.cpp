/*
 * Answers the host's item and object queries from one owned scene through plain function tables.
 * The table functions are static, so they reach the scene through active_, which the constructor
 * sets and the destructor clears. Find turns an identifier into an item for them, and a failed
 * lookup becomes 0, null or a zero vector. Returned text pointers refer to storage held by the
 * scene or by the path cache.
 */
#include "host/scene/SceneServices.h"

#include <utility>

namespace {

void Put(const Vec3& v, double out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Absolute: from the root, or naming a disk ("disk:path/file") before its first folder.
bool IsAbsolute(const std::string& path) {
    // An empty path counts as absolute, so ResolvedPath returns it unchanged instead of the bare
    // content directory.
    if (path.empty() || path.front() == '/' || path.front() == '\\') return true;
    const size_t colon = path.find(':');
    // In "disk:a/b" the colon at 4 precedes the slash at 6, so it names a disk; in "a/b:c" the
    // slash comes first and the path is relative. With no slash, npos exceeds any colon position.
    return colon != std::string::npos && colon < path.find_first_of("/\\");
}

}  // namespace

// info_ takes its values from the member scene_, since the parameter is already moved from; scene_
// must therefore stay declared before info_.
SceneServices::SceneServices(HostScene scene, std::string contentDirectory)
    : scene_(std::move(scene)),
      contentDirectory_(std::move(contentDirectory)),
      info_{scene_.Name().c_str(), scene_.FileName().c_str(), scene_.FirstFrame(), scene_.LastFrame(),
            scene_.FramesPerSecond()} {
    active_ = this;
}

SceneServices::~SceneServices() {
    // A replacement is made before its predecessor goes, so an unconditional reset would
    // disconnect the newer instance.
    if (active_ == this) active_ = nullptr;
}

std::vector<ScenePluginBlock> SceneServices::PluginBlocks() const {
    std::vector<ScenePluginBlock> blocks;
    auto add = [&](HostItemId item, const HostPluginBlock& block) {
        blocks.push_back({item, block.serverClass, block.serverName, block.lines});
    };
    for (const auto& item : scene_.Items())
        for (const HostPluginBlock& block : item->PluginBlocks()) add(static_cast<HostItemId>(item->Id()), block);
    for (const HostPluginBlock& block : scene_.PluginBlocks()) add(0, block);
    return blocks;
}

std::string SceneServices::ResolvedPath(const HostItem& object) const {
    const std::string& path = object.SourceText();
    if (IsAbsolute(path) || contentDirectory_.empty()) return path;
    if (contentDirectory_.back() == '/') return contentDirectory_ + path;
    return contentDirectory_ + "/" + path;
}

const HostItem* SceneServices::Find(HostItemId id) {
    // Rejecting negatives before the cast keeps -1 from becoming 4294967295.
    if (active_ == nullptr || id <= 0) return nullptr;
    return active_->scene_.FindById(static_cast<uint32_t>(id));
}

HostItemId SceneServices::First(ItemType type, HostItemId parent) {
    const auto number = static_cast<int32_t>(type);
    if (active_ == nullptr || number < 0 || number > 3) return 0;
    const HostItem* item = active_->scene_.First(static_cast<HostItemType>(number), Find(parent));
    return item ? static_cast<HostItemId>(item->Id()) : 0;
}

HostItemId SceneServices::Next(HostItemId id) {
    const HostItem* item = Find(id);
    // A found item implies that active_ is set.
    const HostItem* next = item ? active_->scene_.Next(*item) : nullptr;
    return next ? static_cast<HostItemId>(next->Id()) : 0;
}

const char* SceneServices::Name(HostItemId id) {
    const HostItem* item = Find(id);
    return item ? item->Name().c_str() : nullptr;
}

void SceneServices::Param(HostItemId id, ItemParam code, double time, double out[3]) {
    if (out == nullptr) return;
    // Cleared before the lookup, so an unknown item or unhandled code yields zeros.
    out[0] = out[1] = out[2] = 0.0;
    const HostItem* item = Find(id);
    if (item == nullptr) return;
    switch (code) {
        case ItemParam::Position:
            return Put(item->Position(time), out);
        case ItemParam::RightAxis:
            return Put(item->WorldAxes(time).right, out);
        case ItemParam::UpAxis:
            return Put(item->WorldAxes(time).up, out);
        case ItemParam::ForwardAxis:
            return Put(item->WorldAxes(time).forward, out);
        case ItemParam::Rotation:
            return Put(item->Rotation(time), out);
        case ItemParam::Scaling:
            return Put(item->Scale(time), out);
        case ItemParam::Pivot:
            return Put(item->Pivot(time), out);
        case ItemParam::WorldPosition:
            return Put(item->WorldPosition(time), out);
    }
}

const char* SceneServices::FileName(HostItemId id) {
    const HostItem* item = Find(id);
    if (item == nullptr || item->Type() != HostItemType::Object || item->IsNull()) return nullptr;
    // Each path is resolved on first request; map nodes do not move, so pointers handed out
    // earlier survive later insertions.
    auto [entry, added] = active_->objectPaths_.try_emplace(item->Id());
    if (added) entry->second = active_->ResolvedPath(*item);
    return entry->second.c_str();
}
