// The host stand-in with a scene of many items: reading the scene file, and refreshing from
// Layout as the plug-in does (every object and its bones through "LW Item Info", each item's
// name and world position, and the companion's motion record of each). Every item is one of
// many clones of one object, each with one bone and a companion block, so that the clone
// names, the searches by identifier and the bone lists all see every item.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/Host.h"
#include "host/SceneFiles.h"
#include "platform/CompanionRecords.h"
#include "platform/GlobalLookup.h"
#include "platform/ItemInfo.h"
#include "platform/PlayLists.h"

namespace {

// The scene file of `objects` objects, each with a bone and a companion block: twice as
// many items.
std::string WriteScene(int64_t objects) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("zd-bench-scene-" + std::to_string(getpid()) + "-" + std::to_string(objects) + ".lws");
    std::ofstream out(path);
    out << "LWSC\n3\n\nFirstFrame 0\nLastFrame 60\nFramesPerSecond 30\n\n";
    for (int64_t i = 0; i < objects; ++i) {
        out << "LoadObject Objects/Box.lwo\nObjectMotion\nNumChannels 1\nChannel 0\n{ Envelope\n  1\n"
               "  Key 0 0 0 0 0 0 0 0 0\n  Behaviors 1 1\n}\n"
            << "Plugin ItemMotionHandler 1 " << kCompanionHandlerName << "\n" << kCompanionBlockEnd << "\nEndPlugin\n"
            << "AddBone\nBoneName Hip\n";
    }
    return path;
}

HostOptions Quiet() {
    HostOptions options;
    options.clock = ClockKind::Virtual;
    options.messageStream = nullptr;
    options.logStream = nullptr;
    return options;
}

// Items counts both the objects and their bones.
void SceneRead(benchmark::State& state) {
    const std::string path = WriteScene(state.range(0) / 2);
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<LoadedScene> scene = LoadSceneFile(path, "/content", error);
        if (!scene) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(scene.get());
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One refresh: what the plug-in asks of the host and the companion about every item.
double Refresh(const ItemInfo& items, ItemMotionList& motions) {
    double sum = 0.0;
    for (HostItemId object = items.first(ItemType::Object, 0); object != 0; object = items.next(object)) {
        double position[3];
        items.param(object, ItemParam::WorldPosition, 0.0, position);
        sum += position[0] + static_cast<double>(items.name(object)[0]);
        if (motions.FindById(object) != nullptr) sum += 1.0;
        for (HostItemId bone = items.first(ItemType::Bone, object); bone != 0; bone = items.next(bone))
            sum += static_cast<double>(items.name(bone)[0]);
    }
    return sum;
}

void RefreshFromLayout(benchmark::State& state) {
    const std::string path = WriteScene(state.range(0) / 2);
    std::string error;
    Host host(Quiet());
    std::unique_ptr<LoadedScene> scene = LoadSceneFile(path, "/content", error);
    std::filesystem::remove(path);
    if (!scene || !host.SetScene(std::move(scene)).empty() || host.LoadModule(ZD_COMPANION, error) == nullptr ||
        !host.CreateHandlerInstances(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const ItemInfo* items = LookupService<ItemInfo>(host.Lookup());
    const PlayLists* lists = LookupService<PlayLists>(host.Lookup());
    if (items == nullptr || lists == nullptr) {
        state.SkipWithError("the host serves no items or the companion no play lists");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Refresh(*items, *lists->itemMotions));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(SceneRead)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshFromLayout)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
