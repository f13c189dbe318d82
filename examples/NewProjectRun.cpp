// zdrun: simulates the particle system of a new project with recording on and writes what a
// recording leaves behind: the group's effect file and its point object. The frame range,
// the frame rate and the Layout items come from the host stand-in: from the scene file named
// on the command line, or from the scene Layout starts with (frames 0 to 60 at 30 frames per
// second).

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "examples/NewProjectSystem.h"
#include "formats/EffectFile.h"
#include "formats/PointObjectWriter.h"
#include "host/Host.h"
#include "host/SceneFiles.h"
#include "platform/GlobalLookup.h"
#include "platform/ItemInfo.h"
#include "platform/SceneInfo.h"
#include "project/ParticleFrameRecorder.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr const char* kShaderName = "Zandrel";

constexpr const char* kUsage =
    "usage: zdrun [--help] [--out FOLDER] [SCENE.lws]\n"
    "  Simulates the new project's particle system over the scene's frames (without a scene:\n"
    "  frames 0 to 60 at 30 frames per second), records it, and writes the effect file and the\n"
    "  point object into FOLDER (default: out).\n";

struct RunOptions {
    std::string scene;  // empty: the scene Layout starts with
    std::string outFolder = "out";
    bool helpAsked = false;  // print the usage, run nothing
};

// What the run takes from the host's scene.
struct SceneRange {
    int32_t firstFrame;
    int32_t lastFrame;
    double framesPerSecond;
};

std::optional<RunOptions> ParseArguments(int argc, char** argv) {
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help") {
            options.helpAsked = true;
            return options;
        }
        if (argument == "--out" && i + 1 < argc) {
            options.outFolder = argv[++i];
        } else if (argument.starts_with("-") || !options.scene.empty()) {
            return std::nullopt;
        } else {
            options.scene = argument;
        }
    }
    return options;
}

std::string Absolute(const std::string& path) { return std::filesystem::absolute(path).lexically_normal().string(); }

bool LoadScene(Host& host, const RunOptions& options, std::string& error) {
    std::unique_ptr<LoadedScene> scene = options.scene.empty() ? NewUnsavedScene(Absolute("."))
                                                               : LoadSceneFile(Absolute(options.scene), "", error);
    return scene != nullptr && host.SetScene(std::move(scene), error);
}

// Every object, light and camera of the scene, as the registry will find them.
std::string LayoutItemNames(const ItemInfo& items) {
    std::string names;
    for (const ItemType type : {ItemType::Object, ItemType::Light, ItemType::Camera}) {
        for (HostItemId id = items.first(type, 0); id != 0; id = items.next(id)) {
            const char* name = items.name(id);
            names += (names.empty() ? "" : ", ") + std::string(name ? name : "(unnamed)");
        }
    }
    return names.empty() ? "none" : names;
}

// Hands the host's frame rate and items to the Simulation, as refreshing from the host does.
std::optional<SceneRange> TakeScene(GlobalLookup lookup, Simulation& simulation) {
    const SceneInfo* scene = LookupService<SceneInfo>(lookup);
    const ItemInfo* items = LookupService<ItemInfo>(lookup);
    if (scene == nullptr || items == nullptr) return std::nullopt;
    simulation.SetFramesPerSecond(scene->framesPerSecond);
    simulation.layoutItems.SetItemInfo(items);
    simulation.layoutItems.SetFramesPerSecond(simulation.FramesPerSecond());
    std::printf("Scene %s: frames %d to %d at %g frames per second; Layout items: %s\n",
                scene->fileName && *scene->fileName ? scene->fileName : "(new, unsaved)", scene->firstFrame,
                scene->lastFrame, simulation.FramesPerSecond(), LayoutItemNames(*items).c_str());
    return SceneRange{scene->firstFrame, scene->lastFrame, simulation.FramesPerSecond()};
}

// A fresh recording: the group's channels and count, and none of the frames an earlier run
// left in the file.
bool PrepareEffectFile(EffectFile& file, const std::string& path, uint32_t particleCount, std::string& error) {
    if (!file.Open(path.c_str())) {
        error = "cannot open or create the effect file " + path;
        return false;
    }
    if (file.IsLocked()) {
        error = "the effect file " + path + " is locked; it was not changed";
        return false;
    }
    ParticleFrameRecorder::DefineChannels(file);
    file.SetFrameCount(0);
    file.SetParticleCount(particleCount);
    if (!file.Rebuild()) {
        error = "cannot rewrite the effect file " + path;
        return false;
    }
    return true;
}

// Frames done of frames to do, rewritten in place on a terminal; nothing elsewhere.
void ShowProgress(int64_t done, int64_t total) {
    if (isatty(STDERR_FILENO) == 0) return;
    std::fprintf(stderr, "\rRecording frame %lld of %lld", static_cast<long long>(done), static_cast<long long>(total));
    if (done == total) std::fputc('\n', stderr);
}

// As the document does it with recording on: a restart at the first frame writes frame
// index 0, then every step of one frame writes the frame it reached.
bool RecordFrames(NewProjectSystem& system, EffectFile& file, const SceneRange& range, std::string& error) {
    ParticleFrameRecorder recorder;
    Simulation& simulation = system.simulation;
    // 64 bits: a scene's range may span more frames than 32 signed bits count.
    const int64_t total = std::max(int64_t{range.lastFrame} - range.firstFrame, int64_t{0}) + 1;
    simulation.SetTime(range.firstFrame / range.framesPerSecond);
    for (int32_t frame = range.firstFrame;; frame = simulation.AdvanceFrames(1)) {
        const auto index = static_cast<uint32_t>(int64_t{frame} - range.firstFrame);
        if (const int code = recorder.WriteFrame(file, index, system.group, simulation.Time()); code != kEffectOk) {
            error = "writing frame " + std::to_string(frame) + " into " + file.FileName().Text() +
                    " failed with code " + std::to_string(code);
            return false;
        }
        ShowProgress(int64_t{index} + 1, total);
        if (frame >= range.lastFrame) return true;
    }
}

uint32_t LiveCount(const ParticleBuffer& group) {
    uint32_t live = 0;
    for (const ParticleRecord& record : group.Records()) live += IsLive(record) ? 1 : 0;
    return live;
}

bool WriteObject(const NewProjectSystem& system, const std::string& basePath) {
    ObjectMessages messages;
    const int result = WritePointObject(system.group.Count(), basePath.c_str(), system.group.name.Text(),
                                        kShaderName, messages);
    for (const std::string& message : messages) std::printf("%s\n", message.c_str());
    return result == kObjectWriteOk;
}

int Run(const RunOptions& options) {
    HostOptions hostOptions;
    hostOptions.logStream = nullptr;
    Host host(hostOptions);
    std::string error;
    NewProjectSystem system;
    std::optional<SceneRange> range;
    if (!LoadScene(host, options, error) || !(range = TakeScene(host.Lookup(), system.simulation))) {
        std::fprintf(stderr, "zdrun: %s\n", error.empty() ? "the host serves no scene" : error.c_str());
        return kExitFailed;
    }
    std::error_code ignored;
    std::filesystem::create_directories(options.outFolder, ignored);
    const std::string basePath = Absolute(options.outFolder + "/" + system.group.name.Text());
    EffectFile file;
    if (!PrepareEffectFile(file, basePath + ".zdm", system.group.Count(), error) ||
        !RecordFrames(system, file, *range, error)) {
        std::fprintf(stderr, "zdrun: %s\n", error.c_str());
        return kExitFailed;
    }
    std::printf("Recorded %u frames of %u particles (%u live at frame %d) into %s\n", file.FrameCount(),
                file.ParticleCount(), LiveCount(system.group), range->lastFrame, file.FileName().Text());
    return WriteObject(system, basePath) ? 0 : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<RunOptions> options = ParseArguments(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    if (options->helpAsked) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    return Run(*options);
}
