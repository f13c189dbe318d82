#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/scene/LoadedScene.h"
#include "host/scene/HostScene.h"

// The host's scene services over a HostScene: "LW Scene Info", "LW Item Info" and
// "LW Object Info", and what the host needs of a loaded scene. Item identifiers are the
// scene's. The tables' functions have no context, so they serve the SceneServices made
// last: a scene that replaces another takes over before the old one is gone. With none
// alive they answer as for an unknown item.
class SceneServices : public LoadedScene {
public:
    // Relative object paths lie in contentDirectory.
    SceneServices(HostScene scene, std::string contentDirectory);
    ~SceneServices() override;
    SceneServices(const SceneServices&) = delete;
    SceneServices& operator=(const SceneServices&) = delete;

    // Items and their motion may change while they are served; the scene's name, file and
    // frame range are served as they were when the services were made.
    HostScene& Scene() { return scene_; }

    const SceneInfo* Info() const override { return &info_; }
    const ItemInfo* Items() const override { return &kItems; }
    const ObjectInfo* Objects() const override { return &kObjects; }
    // Every item's blocks in scene order, then the scene-wide ones (item 0).
    std::vector<ScenePluginBlock> PluginBlocks() const override;
    std::vector<std::string> ImageFiles() const override { return scene_.Images(); }

    // The object's file made absolute against the content directory.
    std::string ResolvedPath(const HostItem& object) const;

private:
    static const HostItem* Find(HostItemId id);

    static HostItemId First(ItemType type, HostItemId parent);
    static HostItemId Next(HostItemId item);
    static const char* Name(HostItemId item);
    static void Param(HostItemId item, ItemParam code, double time, double out[3]);
    static const char* FileName(HostItemId object);

    static constexpr ItemInfo kItems{First, Next, Name, Param};
    static constexpr ObjectInfo kObjects{FileName};
    static inline SceneServices* active_ = nullptr;

    HostScene scene_;
    std::string contentDirectory_;
    SceneInfo info_;
    std::map<uint32_t, std::string> objectPaths_;  // handed out by FileName, kept for the scene's life
};
