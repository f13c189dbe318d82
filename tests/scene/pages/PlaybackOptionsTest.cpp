/*
 * Checks the option groups that stand between the sheets and the playback records: changing an
 * effect file, and packing the scene flags into a record. A file change involves three parties,
 * the record that holds the pointer, the registry that counts references, and the file on disk,
 * and the tests look at each of them afterwards. Counting references uses them up, so a test
 * clears the record's pointer once it has counted the file the record still holds.
 */
#include "scene/pages/PlaybackOptions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "formats/EffectFile.h"
#include "formats/EffectFileRegistry.h"
#include "tests/formats/TempFolder.h"

namespace {

// A displacement record as the companion keeps one: taking a new file, it lets go of the state
// it built from the old one, reading that file as it does (which must still be open).
class RecordingDisplacement final : public DisplacementRecord {
public:
    void SetEffectFile(EffectFile* file) override {
        // Reads the name through the old pointer before it is overwritten, which works only while
        // the registry still has that file open.
        if (effectFile != nullptr) released.emplace_back(effectFile->FileName().Text());
        effectFile = file;
        if (file != nullptr) particles = file->ParticleCount();
        calls.push_back(file);
    }
    std::vector<std::string> released;
    std::vector<EffectFile*> calls;
    uint32_t particles = 0;
};

bool Exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

// Effect files "a.zdm" and "b.zdm" and a text file in a folder of their own, and a registry.
class PlaybackOptionsTest : public ::testing::Test {
protected:
    PlaybackOptionsTest() {
        for (const char* name : {"a.zdm", "b.zdm"}) {
            // Opening creates the file, and the local object is destroyed at the end of each
            // round, so no reference to it is held when a test begins.
            EffectFile file;
            EXPECT_TRUE(file.Open(Path(name).c_str()));
        }
        std::ofstream(Path("notes.txt")) << "not an effect file\n";
        displacement.effectFiles = &registry;
        motion.effectFiles = &registry;
    }

    std::string Path(const char* name) const { return folder.Path(name); }
    // The registry's references to the file: each Release until it is closed.
    int References(const char* name) {
        int count = 0;
        while (registry.Release(Path(name).c_str())) ++count;
        return count;
    }

    TempFolder folder;
    EffectFileRegistry registry;
    RecordingDisplacement displacement;
    ItemMotionRecord motion;
};

TEST_F(PlaybackOptionsTest, ADisplacementTakesTheNewFileBeforeTheOldOneIsReleased) {
    DMOptions options(&displacement);
    EXPECT_EQ(options.Name(), "DMOptions");
    ASSERT_EQ(options.SetEffectFile(Path("a.zdm").c_str()), EffectFileChange::Changed);
    EffectFile* first = displacement.effectFile;
    ASSERT_NE(first, nullptr);

    ASSERT_EQ(options.SetEffectFile(Path("b.zdm").c_str()), EffectFileChange::Changed);
    ASSERT_NE(displacement.effectFile, nullptr);
    EXPECT_EQ(displacement.effectFile->FileName(), Path("b.zdm").c_str());
    // A change hands the record null first and then the new file. The first change gives null and
    // a.zdm, the second null and b.zdm, and a.zdm is noted as released once, at the second null.
    EXPECT_EQ(displacement.calls, (std::vector<EffectFile*>{nullptr, first, nullptr, displacement.effectFile}));
    EXPECT_EQ(displacement.released, (std::vector<std::string>{Path("a.zdm")})) << "read while it was still open";
    EXPECT_EQ(References("a.zdm"), 0);
    EXPECT_EQ(References("b.zdm"), 1);
    // Counting has released the last reference, so the pointer no longer leads to an open file.
    displacement.effectFile = nullptr;
}

TEST_F(PlaybackOptionsTest, ChoosingTheSameFileAgainKeepsOneReference) {
    DMOptions options(&displacement);
    ASSERT_EQ(options.SetEffectFile(Path("a.zdm").c_str()), EffectFileChange::Changed);
    ASSERT_EQ(options.SetEffectFile(Path("a.zdm").c_str()), EffectFileChange::Changed);
    EXPECT_NE(displacement.effectFile, nullptr);
    // The second choice must balance the reference it takes with one it gives back; a count of 2
    // would keep the file open after the record drops it.
    EXPECT_EQ(References("a.zdm"), 1);
    displacement.effectFile = nullptr;
}

TEST_F(PlaybackOptionsTest, ANameThatDoesNotOpenLosesNothingAndCreatesNothing) {
    const struct {
        const char* name;
        EffectFileChange expected;
    } cases[] = {{"missing.zdm", EffectFileChange::NoSuchFile}, {"notes.txt", EffectFileChange::NotOpened}};
    for (const auto& c : cases) {
        IMOptions options(&motion);
        ASSERT_EQ(options.SetEffectFile(Path("a.zdm").c_str()), EffectFileChange::Changed);
        EffectFile* kept = motion.effectFile;
        // A name with no file behind it and a file of the wrong kind give different results, but
        // both keep the old pointer and its single reference.
        EXPECT_EQ(options.SetEffectFile(Path(c.name).c_str()), c.expected) << c.name;
        EXPECT_EQ(motion.effectFile, kept) << c.name;
        EXPECT_EQ(References("a.zdm"), 1) << c.name;
        // The count above closed the file, and the next round would otherwise take this stale
        // pointer for the record's old file.
        motion.effectFile = nullptr;
    }
    // Opening an effect file creates a missing one, as the fixture does, so a missing name has to
    // be turned down before it gets that far.
    EXPECT_FALSE(Exists(Path("missing.zdm")));
}

TEST_F(PlaybackOptionsTest, AnEmptyNameLeavesTheRecordWithoutAFile) {
    IMOptions options(&motion);
    EXPECT_EQ(options.Name(), "IMOptions");
    ASSERT_EQ(options.SetEffectFile(Path("b.zdm").c_str()), EffectFileChange::Changed);
    // An empty name is a change and not an error: the record ends with no file and its reference
    // is given back.
    ASSERT_EQ(options.SetEffectFile(""), EffectFileChange::Changed);
    EXPECT_EQ(motion.effectFile, nullptr);
    EXPECT_EQ(References("b.zdm"), 0);
}

TEST_F(PlaybackOptionsTest, GroupsWithoutALiveRecordChangeNothing) {
    DMOptions displacementOnlyInTheFile(nullptr);
    IMOptions motionOnlyInTheFile(nullptr);
    SOptions scene(nullptr);
    // The file exists and would open, so the result comes from the missing record alone.
    EXPECT_EQ(displacementOnlyInTheFile.SetEffectFile(Path("a.zdm").c_str()), EffectFileChange::NoRecord);
    EXPECT_EQ(motionOnlyInTheFile.SetEffectFile(Path("a.zdm").c_str()), EffectFileChange::NoRecord);
    EXPECT_EQ(scene.Update(0.0, 0), 0u);
    EXPECT_EQ(References("a.zdm"), 0);
}

TEST_F(PlaybackOptionsTest, SceneFlagsGoToTheLowSixBitsAndKeepTheRest) {
    const struct {
        uint32_t before;
        std::array<uint16_t, SOptions::kFlagCount> flags;
        uint32_t after;
    } cases[] = {
        {0x80000000u, {1, 0, 1, 0, 0, 1}, 0x80000025u},
        {0x0000003Fu, {1, 1, 1, 1, 1, 1}, 0x0000003Fu},  // as read from the record
        {0xFFFFFFFFu, {0, 0, 0, 0, 0, 0}, 0xFFFFFFC0u},
        {0x00000040u, {0, 1, 0, 0, 0, 0}, 0x00000042u},
    };
    for (const auto& c : cases) {
        // Element i of flags becomes bit i. In the first case {1, 0, 1, 0, 0, 1} is 1 + 4 + 32 =
        // 0x25, joined to the untouched top bit. In the last, 0x40 lies just above the six bits
        // and stays, giving 0x42.
        SceneRecord record{c.before};
        SOptions options(&record);
        EXPECT_EQ(options.Name(), "SOptions");
        // This is the case whose starting bits match its flags; the others assign flags that
        // differ from what the record holds.
        if (c.before == 0x3Fu) {
            EXPECT_EQ(options.flags, c.flags) << "the flags start as the record holds them";
        }
        options.flags = c.flags;
        EXPECT_EQ(options.Update(0.0, 0), 0u);
        EXPECT_EQ(record.flags, c.after) << std::hex << c.before;
    }
}

}  // namespace
