// make run as a user runs it: the plug-in's scripted session in the host stand-in, and every
// file it writes read back by readers of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/LwobObject.h"
#include "formats/ProjectFileStream.h"
#include "host/SceneFiles.h"
#include "tests/formats/TempFolder.h"
#include "tests/host/ProgramRun.h"

namespace {

namespace fs = std::filesystem;


// Each byte passes through uint8_t first, since a plain char of 0x80 or more could be negative and
// would spread its sign over the higher bytes. The bytes 00 00 03 E8 give 1000. Nothing checks the
// range here: the caller must know that four bytes follow `at`.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
    auto byte = [&](size_t i) { return uint32_t{static_cast<uint8_t>(bytes[at + i])}; };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The bytes a particle takes in each channel of an effect frame.
const std::map<std::string, uint32_t> kChannelBytes = {
    {"POSN", 12}, {"FLAG", 1}, {"COLR", 4}, {"PSIZ", 4}, {"PLNK", 4}, {"PAGE", 4}, {"ORIE", 16}, {"VELO", 12},
};

// An effect file walked chunk by chunk: FORM ZDM2, HEAD with the particle count, then one
// FORM FRAM a frame: its four bytes of flags (FRFL), and channels that each hold exactly the
// count's worth of values.
struct EffectSummary {
    uint32_t particles = 0;
    int frames = 0;
    std::vector<std::string> faults;
};

EffectSummary ReadEffectFile(const std::string& path) {
    EffectSummary summary;
    const std::string bytes = ReadWholeFile(path);
    // The smallest file is 26 bytes: 12 for FORM, its size and ZDM2, 8 for the HEAD chunk's own
    // header and 6 for its data. The length is tested first, so the fixed offsets after it are
    // within the string. The FORM size leaves out its own first 8 bytes, hence the + 8.
    if (bytes.size() < 26 || bytes.compare(0, 4, "FORM") != 0 || bytes.compare(8, 4, "ZDM2") != 0 ||
        bytes.compare(12, 4, "HEAD") != 0 || BigEndian32(bytes, 4) + 8 != bytes.size()) {
        summary.faults.push_back("no ZDM2 form with a HEAD chunk filling the file");
        return summary;
    }
    summary.particles = BigEndian32(bytes, 20);
    // With a HEAD of 6 bytes the first frame starts at 12 + 8 + 6 = 26. Each round needs 12 bytes,
    // enough for FORM, the size and the group's type.
    for (size_t at = 12 + 8 + BigEndian32(bytes, 16); at + 12 <= bytes.size();) {
        const uint32_t frameSize = BigEndian32(bytes, at + 4);
        if (bytes.compare(at, 4, "FORM") != 0 || bytes.compare(at + 8, 4, "FRAM") != 0) {
            summary.faults.push_back("frame " + std::to_string(summary.frames) + " is no FORM FRAM");
            return summary;
        }
        std::vector<std::string> ids;
        // The frame's size counts from the word FRAM, so its chunks begin 12 bytes in and end at
        // at + 8 + frameSize.
        for (size_t chunk = at + 12; chunk + 8 <= at + 8 + frameSize;) {
            const std::string id = bytes.substr(chunk, 4);
            ids.push_back(id);
            const uint32_t size = BigEndian32(bytes, chunk + 4);
            auto channel = kChannelBytes.find(id);
            // The flags belong to the frame and stay at four bytes, while a channel grows with the
            // count: 1000 particles need a POSN of 12000 bytes and a FLAG of 1000. An id that the
            // table lacks is a fault too.
            const bool fits = id == "FRFL" ? size == 4
                                           : channel != kChannelBytes.end() && size == channel->second * summary.particles;
            if (!fits)
                summary.faults.push_back("frame " + std::to_string(summary.frames) + ": " + id + " of " +
                                         std::to_string(size) + " bytes");
            // A chunk of odd length is followed by a pad byte that its size leaves out: 11 bytes
            // of data take 8 + 11 + 1 = 20 in the file.
            chunk += 8 + size + (size & 1);
        }
        // The size check sees only chunks that are there, so the ones a frame must have are looked
        // for by name. The other channels may be absent.
        for (const char* needed : {"FRFL", "POSN", "FLAG"})
            if (std::find(ids.begin(), ids.end(), needed) == ids.end())
                summary.faults.push_back("frame " + std::to_string(summary.frames) + " has no " + needed);
        ++summary.frames;
        at += 8 + frameSize + (frameSize & 1);
    }
    return summary;
}

// The item types of a project file, in file order, from its nested "AddItem" blocks.
void ReadItemTypes(ProjectFileStream& stream, std::vector<std::string>& types) {
    String keyword;
    // The call for a nested block ends when NextKeyword gives anything but kStreamOk, and the
    // caller's loop goes on from where the stream then stands. An item is listed before the items
    // inside it.
    while (stream.NextKeyword(keyword) == kStreamOk) {
        if (std::string(keyword.Text()) != "AddItem") {
            stream.SkipLine();
            continue;
        }
        String type;
        if (stream.ReadWord(type) != kStreamOk || stream.BeginBlock() != kStreamOk) return;
        types.emplace_back(type.Text());
        ReadItemTypes(stream, types);
    }
}

std::vector<std::string> ReadProjectItems(const std::string& path) {
    ProjectFileStream stream(path.c_str(), StreamMode::kRead);
    std::vector<std::string> types;
    // A file that does not open or has another chunk gives an empty list, which the test then
    // reports as item types not found.
    if (!stream.IsOpen() || stream.BeginChunk("ZANDRL", 2) != kStreamOk) return types;
    ReadItemTypes(stream, types);
    return types;
}

// The scene without the companion's blocks: every line but those of its two handlers.
std::string WithoutCompanionBlocks(const std::string& scene) {
    std::istringstream lines(scene);
    std::string line, kept;
    bool inBlock = false;
    while (std::getline(lines, line)) {
        if (line == "Plugin ItemMotionHandler 1 Zandrel" || line == "Plugin DisplacementHandler 1 Zandrel")
            inBlock = true;
        if (!inBlock) kept += line + "\n";
        // The end is tested after the line was kept or dropped, so a companion block loses its
        // EndPlugin line as well, while the EndPlugin of another plug-in stays.
        if (line == "EndPlugin") inBlock = false;
    }
    return kept;
}

bool IsPngOfSize(const std::string& path, uint32_t width, uint32_t height) {
    const std::string bytes = ReadWholeFile(path);
    // The PNG signature takes 8 bytes and the header chunk's length 4, which puts IHDR at 12, the
    // width at 16 and the height at 20, both big-endian.
    return bytes.size() > 24 && bytes.compare(1, 3, "PNG") == 0 && bytes.compare(12, 4, "IHDR") == 0 &&
           BigEndian32(bytes, 16) == width && BigEndian32(bytes, 20) == height;
}

class SessionRunTest : public ::testing::Test {
protected:
    ProgramOutcome Run(const std::string& scene = "") {
        return RunProgram("/bin/bash", {ZD_RUN_SCRIPT, ZD_BUILD_DIR, outFolder, scene}, folder.Path("capture"));
    }
    std::string Output(const std::string& name) const { return outFolder + "/" + name; }

    // The rewritten scene reads back in the stand-in with both companion handlers on its
    // first object, and every other line as the original has it.
    void ExpectSceneWithCompanion(const std::string& original, const std::string& rewritten) {
        std::string error;
        std::unique_ptr<LoadedScene> scene = LoadSceneFile(rewritten, outFolder, error);
        ASSERT_NE(scene, nullptr) << error;
        std::vector<std::string> handlers;
        for (const ScenePluginBlock& block : scene->PluginBlocks())
            if (block.serverName == "Zandrel") handlers.push_back(block.className);
        // The comparison is of whole lists, so a handler written twice or in the other order fails
        // as well as a missing one.
        EXPECT_EQ(handlers, (std::vector<std::string>{"ItemMotionHandler", "DisplacementHandler"})) << rewritten;
        // Both sides are filtered, so an original that already carries the companion compares
        // equal too.
        EXPECT_EQ(WithoutCompanionBlocks(ReadWholeFile(rewritten)), WithoutCompanionBlocks(ReadWholeFile(original)));
    }

    // Must stay above outFolder, whose initialiser uses it: members are initialised in the order
    // of their declaration.
    TempFolder folder;
    std::string outFolder = folder.Path("out");
};

TEST_F(SessionRunTest, RecordsTheDefaultSceneAndWritesEveryFile) {
    const ProgramOutcome run = Run();
    // Stops here on failure, with the program's output as the message, because the checks below
    // read files that only a finished run leaves.
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Scene Fountain.lws: frames 0 to 60 at 30 frames per second"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Recording the frame range"), std::string::npos) << run.out;
    for (const char* name : {"PGROUP.zdm", "Fountain.project", "Fountain.lws", "PGROUP.lwo", "main-window.png"})
        EXPECT_NE(run.out.find(Output(name)), std::string::npos) << name << " not reported:\n" << run.out;

    const EffectSummary effect = ReadEffectFile(Output("PGROUP.zdm"));
    EXPECT_EQ(effect.particles, 1000u);
    // Both ends of the range are recorded: frames 0 to 60 are 61.
    EXPECT_EQ(effect.frames, 61);
    EXPECT_EQ(effect.faults, std::vector<std::string>{});

    const std::vector<std::string> items = ReadProjectItems(Output("Fountain.project"));
    for (const char* type : {"Project", "3DView", "Simulation", "CameraGroup", "Camera", "ParticleGroup", "Fountain",
                             "Gravity", "Recycler"})
        EXPECT_NE(std::find(items.begin(), items.end(), type), items.end()) << type;

    ExpectSceneWithCompanion(ZD_DEFAULT_SCENE, Output("Fountain.lws"));

    LwobObject object;
    ASSERT_TRUE(object.Load(Output("PGROUP.lwo").c_str()));
    EXPECT_EQ(object.Points().size(), 1000u);
    EXPECT_EQ(object.TopLevelCount(), 1000u);

    EXPECT_TRUE(IsPngOfSize(Output("main-window.png"), 801, 633));
}

// The real scenes of the shared test data, one test each; none when it is absent.
std::vector<std::string> RealScenes() {
    const fs::path folder = fs::path(ZD_TESTDATA_DIR) / "lightwave/scenes";
    std::vector<std::string> scenes;
    // A directory_iterator on a folder that is not there throws, so the folder is tested first.
    if (!fs::is_directory(folder)) return scenes;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".lws") scenes.push_back(entry.path().string());
    // Directory order is unspecified; sorting gives the tests the same order on each run.
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

class RealSceneRunTest : public SessionRunTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RealSceneRunTest, GivesTheScenesFramesAndTakesTheCompanion) {
    const std::string path = GetParam();
    const std::string name = fs::path(path).filename().string();
    // The expected range comes from the scene's own text. These scenes start at frame 1, so 1 to
    // 120 makes 120 frames, where the default scene's 0 to 60 makes 61.
    const bool longer = ReadWholeFile(path).find("LastFrame 120") != std::string::npos;
    const ProgramOutcome run = Run(path);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(name + ": frames 1 to " + (longer ? "120" : "60") + " at 30 frames per second"),
              std::string::npos)
        << run.out;
    const EffectSummary effect = ReadEffectFile(Output("PGROUP.zdm"));
    EXPECT_EQ(effect.frames, longer ? 120 : 60);
    EXPECT_EQ(effect.faults, std::vector<std::string>{});
    ExpectSceneWithCompanion(path, Output(name));
}

INSTANTIATE_TEST_SUITE_P(SharedData, RealSceneRunTest, ::testing::ValuesIn(RealScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = fs::path(info.param).stem().string();
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so "my-scene 2" becomes "my_scene_2". Two scenes
                             // must not end up with the same name.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
// Without the shared test data there is no scene to run.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RealSceneRunTest);

TEST_F(SessionRunTest, ASceneThatIsNotThereFailsWithAMessage) {
    const ProgramOutcome run = Run(folder.Path("missing.lws"));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("make run: no scene file '" + folder.Path("missing.lws") + "'"), std::string::npos)
        << run.err;
}

}  // namespace
