#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document/PropertyGroup.h"
#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/CurrentSimulation.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "host/Host.h"
#include "host/scene/SceneServices.h"
#include "platform/GlobalLookup.h"
#include "platform/ItemInfo.h"
#include "tests/engine/HostSceneFixtures.h"
#include "tests/engine/ObjectFiles.h"
#include "tests/engine/ProjectStreamFixtures.h"
#include "tests/host/QuietHost.h"
#include "ui/ToolkitServices.h"
#include "view3d/ViewGlobals.h"

// A project's Simulation at 32 frames per second with one particle group of 500, published
// as the current one, over the carrier scene and a content folder holding a cube object.
class ControllerWorld {
public:
    ControllerWorld() : host(ContentHost(folder.Path(""))) {
        EXPECT_TRUE(host.SetScene(std::make_unique<SceneServices>(CarrierScene(), "/content")).empty());
        simulation.layoutItems.SetItemInfo(LookupService<ItemInfo>(host.Lookup()));
        simulation.geometryCache.SetGlobalLookup(host.Lookup());
        simulation.SetFramesPerSecond(32.0);
        ToolkitServices::SetLookup(host.Lookup());
        SetCurrentSimulation(&simulation);
        SetCurrentLayoutItemRegistry(&simulation.layoutItems);
        std::filesystem::create_directory(folder.Path("Objects"));
        cubePath = folder.WriteCube("Objects/cube.lwo");
        group.Resize(500);
        simulation.AddGroup(group);
    }
    ~ControllerWorld() {
        simulation.RemoveGroup(group);
        SetCurrentLayoutItemRegistry(nullptr);
        SetCurrentSimulation(nullptr);
        ToolkitServices::SetLookup(nullptr);
        SetGridSpacing(1.0);
    }

    static HostOptions ContentHost(const std::string& content) {
        HostOptions options = QuietHost();
        options.contentDirectory = content;
        return options;
    }

    ObjectFolder folder;
    Host host;
    Simulation simulation;
    ParticleBuffer group;
    std::string cubePath;
};

// The item's own keywords as its WriteProject puts them.
template <class Item>
std::string ItemBytes(Item& item) {
    return WrittenBytes([&](ProjectFileStream& stream) { EXPECT_EQ(item.WriteProject(stream), kStreamOk); });
}

// The item reads the keyword lines as the tree reader does: a keyword that is not the
// item's is skipped.
inline void ReadInto(PropertyGroup& item, const std::string& bytes) {
    ReadBytes(bytes, [&](ProjectFileStream& stream) {
        String keyword;
        while (stream.NextKeyword(keyword) == kStreamOk)
            if (!item.ReadProject(stream, keyword)) stream.SkipLine();
    });
}

// A new item of the type that has read the keyword lines.
template <class Item>
std::unique_ptr<Item> ReadItem(const std::string& bytes) {
    auto item = std::make_unique<Item>();
    ReadInto(*item, bytes);
    return item;
}
