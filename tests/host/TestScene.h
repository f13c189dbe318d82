#pragma once

#include <string>
#include <vector>

#include "host/scene/LoadedScene.h"
#include "host/SingleActive.h"

// A scene built in code for the host's own tests: items with fixed identifiers, a plain
// motion (position x = identifier, z = time) and the plug-in blocks and images a test sets.
class TestScene : public LoadedScene, public SingleActive<TestScene> {
public:
    struct Item {
        HostItemId id;
        ItemType type;
        std::string name;
        HostItemId parent = 0;  // bones: their object
        std::string file;       // objects: the file as the scene names it
    };

    TestScene(std::string fileName, std::vector<Item> items);

    std::vector<ScenePluginBlock> blocks;
    std::vector<std::string> imageFiles;

    const SceneInfo* Info() const override { return &info_; }
    const ItemInfo* Items() const override { return &kItems; }
    const ObjectInfo* Objects() const override { return &kObjects; }
    std::vector<ScenePluginBlock> PluginBlocks() const override { return blocks; }
    std::vector<std::string> ImageFiles() const override { return imageFiles; }

private:
    const Item* Find(HostItemId id) const;
    HostItemId After(size_t start, ItemType type, HostItemId parent) const;

    static HostItemId First(ItemType type, HostItemId parent);
    static HostItemId Next(HostItemId item);
    static const char* Name(HostItemId item);
    static void Param(HostItemId item, ItemParam code, double time, double out[3]);
    static const char* FileName(HostItemId object);

    static constexpr ItemInfo kItems{First, Next, Name, Param};
    static constexpr ObjectInfo kObjects{FileName};

    std::string fileName_;
    std::vector<Item> items_;
    SceneInfo info_;
};
