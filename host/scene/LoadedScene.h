#pragma once

#include <string>
#include <vector>

#include "platform/HostIds.h"
#include "platform/ItemInfo.h"
#include "platform/ObjectInfo.h"
#include "platform/SceneInfo.h"

// One plug-in block of a scene item: a handler server named in the scene file, with the
// lines of its options.
struct ScenePluginBlock {
    HostItemId item;
    std::string className;           // "ItemMotionHandler", "DisplacementHandler", ...
    std::string serverName;
    std::vector<std::string> lines;  // between the "Plugin" line and "EndPlugin"
};

// The scene the host has loaded, as the stand-in needs it: the three scene services it
// publishes, the plug-in blocks from which it creates handler instances, and the images it
// loads. The services' tables must stay valid while the scene lives.
class LoadedScene {
public:
    virtual ~LoadedScene() = default;

    virtual const SceneInfo* Info() const = 0;
    virtual const ItemInfo* Items() const = 0;
    virtual const ObjectInfo* Objects() const = 0;
    virtual std::vector<ScenePluginBlock> PluginBlocks() const = 0;
    // Image files as the scene names them; relative ones lie in the content folder.
    virtual std::vector<std::string> ImageFiles() const = 0;
};
