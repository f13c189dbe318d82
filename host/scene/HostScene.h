#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/scene/HostItem.h"

// The host's scene: its items in scene order, the frame range and rate, the images it
// refers to and its scene-wide plug-in blocks. A new scene is the empty, unsaved one:
// frames 0 to 60 at 30 frames per second. Items are owned by the scene and keep their
// address and identifier for its life.
//
// Identifiers: (type + 1) in the top four bits, the item's index among the items of its
// type below them; so the first object is 0x10000000 and the first light 0x20000000.
//
// Scenes hold tens of thousands of items, so nothing here walks the items: lookups by
// identifier, the next item of a type or of an object's bones, and the count of earlier
// items sharing a name go through indexes kept as items are added.
class HostScene {
public:
    HostScene() = default;
    HostScene(HostScene&&) = default;
    HostScene& operator=(HostScene&&) = default;

    // "(unnamed)" until a file name is set; then the file's name without its folder.
    const std::string& Name() const { return name_; }
    // Empty for an unsaved scene.
    const std::string& FileName() const { return fileName_; }
    int32_t FirstFrame() const { return firstFrame_; }
    int32_t LastFrame() const { return lastFrame_; }
    double FramesPerSecond() const { return framesPerSecond_; }

    void SetFileName(const std::string& path);
    void SetFrameRange(int32_t first, int32_t last) {
        firstFrame_ = first;
        lastFrame_ = last;
    }
    // The frame rates a scene may have: beyond them a frame's time is lost in rounding (time
    // stops advancing) or grows past what a number holds.
    static constexpr double kMinFramesPerSecond = 0.001;
    static constexpr double kMaxFramesPerSecond = 10000.0;
    // fps must lie between kMinFramesPerSecond and kMaxFramesPerSecond.
    void SetFramesPerSecond(double fps);

    // Building. The item's name is made unique among its type by a clone suffix.
    // An object loaded from a file is named after the file, without folder and extension.
    HostItem& AddObject(const std::string& filePath);
    HostItem& AddNullObject(const std::string& name);
    HostItem& AddLight(const std::string& name);
    HostItem& AddCamera(const std::string& name = "Camera");
    // A bone of the object, parented to it.
    HostItem& AddBone(const std::string& name, const HostItem& object);
    // A new name before any clone suffix; the suffix is worked out again among the items
    // before it.
    void Rename(HostItem& item, const std::string& baseName);
    // Parents child to parent (null: to the world). Refused, returning false, when parent
    // is child or one of its descendants.
    bool SetParent(HostItem& child, const HostItem* parent);
    struct ParentLink {
        HostItem* child;
        const HostItem* parent;
    };
    // SetParent for each link in order (a later link of a child replaces an earlier one), with
    // the check for loops made once over the whole scene, so that a chain of parents as long
    // as the scene costs no more than its length. Refused, changing nothing, when the links
    // make an item its own ancestor; `closing` is then the index of the link that closes the
    // first such loop.
    bool SetParents(std::span<const ParentLink> links, size_t& closing);
    void AddImage(const std::string& path) { images_.push_back(path); }

    std::span<const std::unique_ptr<HostItem>> Items() const { return items_; }
    // Null when no item has the identifier.
    HostItem* FindById(uint32_t id) const;
    // The first item of the type in scene order, null when there is none. Bones are listed
    // per object, as the host lists them: the first bone of owner (null without an owner);
    // other types ignore owner.
    const HostItem* First(HostItemType type, const HostItem* owner = nullptr) const;
    // The next item of the same type in scene order (for bones, of the same object).
    const HostItem* Next(const HostItem& item) const;

    const std::vector<std::string>& Images() const { return images_; }
    std::vector<HostPluginBlock>& PluginBlocks() { return pluginBlocks_; }
    const std::vector<HostPluginBlock>& PluginBlocks() const { return pluginBlocks_; }

private:
    // The items listed together: those of one type (but bones), or the bones of one object.
    using ItemList = std::vector<HostItem*>;

    HostItem& Add(HostItemType type, const std::string& baseName, ObjectSource source, const std::string& sourceText);
    std::string CloneName(const HostItem& item) const;
    const ItemList* ListOf(HostItemType type, const HostItem* owner) const;
    std::vector<size_t>& Namesakes(const HostItem& item) { return namesakes_[{item.Type(), item.baseName_}]; }
    size_t FirstLoopClosing(const std::vector<size_t>& lastLink) const;

    std::string name_ = "(unnamed)";
    std::string fileName_;
    int32_t firstFrame_ = 0;
    int32_t lastFrame_ = 60;
    double framesPerSecond_ = 30.0;
    std::vector<std::unique_ptr<HostItem>> items_;
    uint32_t typeCounts_[4] = {};
    ItemList byType_[4];                                           // bones: every bone, in id order
    std::unordered_map<const HostItem*, ItemList> bonesOf_;          // by owner, in scene order
    std::map<std::pair<HostItemType, std::string>, std::vector<size_t>> namesakes_;  // scene indexes, ascending
    std::vector<std::string> images_;
    std::vector<HostPluginBlock> pluginBlocks_;
};
