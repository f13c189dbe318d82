/*
 * Runs the zdrun program from end to end and checks its exit code, its printed text and the files
 * it leaves. A test may first write a small scene into its temporary folder, then calls Run, and
 * afterwards opens the recorded effect file or the point object to look at the result. Frame turns
 * one recorded frame back into numbers for the tests that check motion and age. The fixture is
 * made anew for each test, so runs share an output folder only within one test, where several
 * tests rely on it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/EffectAccess.h"
#include "formats/EffectFile.h"
#include "formats/LwobObject.h"
#include "tests/formats/FileSizeLimit.h"
#include "tests/formats/TempFolder.h"
#include "tests/host/ProgramRun.h"

namespace {


// A particle as the effect file holds it, decoded from its big-endian channels.
struct RecordedParticle {
    bool born;
    float y;
    float velocityY;
    float age;
};

// Builds the number from the byte values, so the host's own byte order does not matter: 3F 80 00
// 00 becomes 0x3F800000, which is 1.0f.
float BigEndianFloat(const uint8_t* at) {
    return std::bit_cast<float>(uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3]);
}

class NewProjectRunTest : public ::testing::Test {
protected:
    // Runs zdrun with the arguments in the folder `workFolder` (empty: this one), its output
    // captured in files of the test's folder.
    ProgramOutcome Run(std::vector<std::string> arguments, const std::string& workFolder = "") {
        return RunProgram(ZD_ZDRUN, std::move(arguments), folder.Path("capture"), workFolder);
    }

    // Both frame numbers are included in the recording, so Scene(3, 6, 24) asks for four frames.
    std::string Scene(int firstFrame, int lastFrame, int framesPerSecond) {
        return SceneOf("FirstFrame " + std::to_string(firstFrame) + "\nLastFrame " + std::to_string(lastFrame) +
                       "\nFramesPerSecond " + std::to_string(framesPerSecond) + "\n");
    }

    // Writes the same tiny.lws each time, so a second call replaces the first scene; run each
    // scene before making the next.
    std::string SceneOf(const std::string& lines) {
        const std::string path = folder.Path("tiny.lws");
        WriteWholeFile(path, "LWSC\n3\n\n" + lines);
        return path;
    }

    // The frame counts from the start of the file, not of the scene: in a recording of scene
    // frames 3 to 6, index 3 is scene frame 6. The file must be open already.
    std::vector<RecordedParticle> Frame(EffectFile& file, uint32_t frame) {
        const uint32_t n = file.ParticleCount();
        std::vector<uint8_t> position(12 * n), flags(n), velocity(12 * n), age(4 * n);
        EffectAccess* access = file.OpenAccess(AccessKind::kReader);
        // These are EXPECT checks because the ASSERT forms return without a value, which a
        // function that returns a vector cannot do.
        EXPECT_EQ(access->Read(frame, kChannelPosition, position), kEffectOk);
        EXPECT_EQ(access->Read(frame, kChannelFlags, flags), kEffectOk);
        EXPECT_EQ(access->Read(frame, kChannelVelocity, velocity), kEffectOk);
        EXPECT_EQ(access->Read(frame, kChannelAge, age), kEffectOk);
        file.CloseAccess(access);
        std::vector<RecordedParticle> particles;
        // A position or velocity takes 12 bytes, three floats, and y is the second: for particle 2
        // it starts at byte 12 * 2 + 4 = 28. Bit 0 of the flags says whether the particle is born.
        for (uint32_t i = 0; i < n; ++i)
            particles.push_back({(flags[i] & 1) != 0, BigEndianFloat(&position[12 * i + 4]),
                                 BigEndianFloat(&velocity[12 * i + 4]), BigEndianFloat(&age[4 * i])});
        return particles;
    }

    // The order of these members matters: each path is built from the ones declared above it.
    // Nothing here creates the out folder, so tests can check that a failed run did not create it
    // either.
    TempFolder folder;
    std::string out = folder.Path("out");
    std::string effectPath = out + "/PGROUP.zdm";
    std::string objectPath = out + "/PGROUP.lwo";
};

// With no scene given, the run falls back on frames 0 to 60, both included, hence 61.
TEST_F(NewProjectRunTest, RecordsSixtyOneFramesOfTheNewProjectAndItsPointObject) {
    const ProgramOutcome run = Run({"--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("frames 0 to 60 at 30 frames per second"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Recorded 61 frames of 1000 particles"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" into " + effectPath + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Created " + objectPath + "\n"), std::string::npos) << run.out;

    EffectFile file;
    ASSERT_TRUE(file.Open(effectPath.c_str()));
    EXPECT_EQ(file.FrameCount(), 61u);
    EXPECT_EQ(file.ParticleCount(), 1000u);

    LwobObject object;
    ASSERT_TRUE(object.Load(objectPath.c_str()));
    EXPECT_EQ(object.Points().size(), 1000u);
    EXPECT_EQ(object.TopLevelCount(), 1000u);
}

// A particle recorded in two neighbouring frames (its age one frame on) has lost g / fps of
// its upward speed, and the oldest ones are on their way down.
TEST_F(NewProjectRunTest, LiveParticlesFallUnderGravity) {
    ASSERT_EQ(Run({"--out", out}).exitCode, 0);
    EffectFile file;
    ASSERT_TRUE(file.Open(effectPath.c_str()));
    const std::vector<RecordedParticle> before = Frame(file, 59), after = Frame(file, 60);
    int followed = 0, falling = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // A slot can be given to a new particle between the two frames. Its age then does not grow
        // by 1/30 s, and comparing the two speeds would mix two different particles, so it is
        // skipped.
        if (!before[i].born || !after[i].born || std::abs(after[i].age - before[i].age - 1.0f / 30) > 1e-4f) continue;
        ++followed;
        // One frame of gravity changes the speed by -9.81 / 30, about -0.327.
        EXPECT_NEAR(after[i].velocityY - before[i].velocityY, -9.81 / 30, 1e-4) << "particle " << i;
        if (after[i].y < before[i].y) ++falling;
    }
    // Without a minimum the loop could skip every particle and the test would still pass.
    EXPECT_GT(followed, 100);
    EXPECT_GT(falling, 0);
}

TEST_F(NewProjectRunTest, TheSceneGivesTheFramesAndTheRate) {
    const ProgramOutcome run = Run({Scene(3, 6, 24), "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("frames 3 to 6 at 24 frames per second"), std::string::npos) << run.out;
    EffectFile file;
    ASSERT_TRUE(file.Open(effectPath.c_str()));
    ASSERT_EQ(file.FrameCount(), 4u);
    // Starts below any real age, so a frame with no born particle fails the check for more than 0.
    float oldest = -1.0f;
    for (const RecordedParticle& particle : Frame(file, 3))
        if (particle.born) oldest = std::max(oldest, particle.age);
    EXPECT_GT(oldest, 0.0f);
    // Index 3 is three frames after the recording began, so no age may exceed 3 / 24 = 0.125 s.
    // Particles emitted since scene frame 0 could be up to 0.25 s old.
    EXPECT_LE(oldest, 3.0f / 24 + 1e-6f);
}

// The first run leaves 61 frames; a second that appended or only overwrote the beginning would not
// end with exactly 3.
TEST_F(NewProjectRunTest, ARunReplacesTheFramesOfAnEarlierOne) {
    ASSERT_EQ(Run({"--out", out}).exitCode, 0);
    ASSERT_EQ(Run({Scene(0, 2, 30), "--out", out}).exitCode, 0);
    EffectFile file;
    ASSERT_TRUE(file.Open(effectPath.c_str()));
    EXPECT_EQ(file.FrameCount(), 3u);
}

TEST_F(NewProjectRunTest, BadInputGetsAClearMessageAndAFailingExit) {
    const ProgramOutcome usage = Run({"--frames", "3"});
    EXPECT_EQ(usage.exitCode, 2);
    // rfind with position 0 looks only at the start of the text, so the message must begin with
    // these words.
    EXPECT_EQ(usage.err.rfind("usage: zdrun", 0), 0u) << usage.err;

    const std::string missing = folder.Path("missing.lws");
    const ProgramOutcome noScene = Run({missing, "--out", out});
    EXPECT_EQ(noScene.exitCode, 1);
    EXPECT_NE(noScene.err.find(missing), std::string::npos) << noScene.err;
    // The scene is missing, so the run must fail before it creates the output folder.
    EXPECT_FALSE(FileExists(out));

    // A plain file stands where the parent folder should be, so the output folder cannot be made
    // below it.
    WriteWholeFile(folder.Path("plain"), "not a folder");
    const ProgramOutcome noFolder = Run({"--out", folder.Path("plain/out")});
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_NE(noFolder.err.find("cannot open or create the effect file"), std::string::npos) << noFolder.err;
}

// The second argument list puts --help after a valid --out, so help must win wherever it stands,
// and the output folder must not appear.
TEST_F(NewProjectRunTest, HelpPrintsTheUsageAndRunsNothing) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"}, {"--out", out, "--help"}}) {
        const ProgramOutcome help = Run(arguments);
        EXPECT_EQ(help.exitCode, 0) << arguments.back();
        EXPECT_EQ(help.out.rfind("usage: zdrun", 0), 0u) << help.out;
        EXPECT_EQ(help.err, "");
    }
    EXPECT_FALSE(FileExists(out));
}

TEST_F(NewProjectRunTest, ALockedEffectFileIsLeftAlone) {
    ASSERT_EQ(Run({Scene(0, 2, 30), "--out", out}).exitCode, 0);
    {
        // The inner block ends this EffectFile before the next run opens the same file.
        EffectFile file;
        ASSERT_TRUE(file.Open(effectPath.c_str()));
        ASSERT_TRUE(file.SetLocked(LockState::kLocked));
    }
    // Read after locking, so that whatever the lock itself changes in the file belongs to the
    // expected bytes.
    const std::string before = ReadWholeFile(effectPath);
    const ProgramOutcome run = Run({"--out", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("is locked"), std::string::npos) << run.err;
    EXPECT_EQ(ReadWholeFile(effectPath), before);
}

// Scenes that once looped for ever, wrote non-finite positions, misreported the frames or
// were refused for an image: each gets a message that says what is wrong.
TEST_F(NewProjectRunTest, HostileScenesGetAClearMessage) {
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // program that simply opened it would hang.
    ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path("inside"));
    struct Case {
        std::string lines;
        int exitCode;
        std::string message;
    };
    const std::string rate = "the frame rate must lie between 0.001 and 10000 frames per second";
    const std::string withoutIt = "; the scene is loaded without it\n";
    // A bad rate ends the run with 1, while reversed frames or an unusable image only bring a
    // message and the run still succeeds. Image names are relative to the scene's folder, so "."
    // is that folder itself.
    const Case cases[] = {
        {"FramesPerSecond 1e-308\n", 1, rate},
        {"FramesPerSecond 1e-300\n", 1, rate},
        {"FirstFrame 10\nLastFrame 0\n", 0,
         "the last frame (0) comes before the first (10): only frame 10 is recorded"},
        {"FirstFrame 10\nLastFrame 0\n", 0, "live at frame 10) into"},
        {"LastFrame 1\nLoadImage missing.png\n", 0, "cannot open image '" + folder.Path("missing.png") + "'" + withoutIt},
        {"LastFrame 1\nLoadImage .\n", 0, "image '" + folder.Path(".") + "' is a folder, not a file" + withoutIt},
        {"LastFrame 1\nLoadImage fifo\n", 0, "image '" + folder.Path("fifo") + "' is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const ProgramOutcome run = Run({SceneOf(c.lines), "--out", out});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // The two outputs are joined because the message may be in either of them.
        EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << run.out << run.err;
    }
    // Here the folder and the pipe are given as the scene itself, which leaves nothing to load, so
    // the run fails.
    for (const std::string& scene : {folder.Path("inside"), folder.Path("fifo")}) {
        const ProgramOutcome run = Run({scene, "--out", out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("zdrun: scene '" + scene + "' is "), std::string::npos) << run.err;
    }
}

// The run works inside the temporary folder, so the files must land there. Joining an empty folder
// name and "/PGROUP.zdm" would instead point at the root of the file system, which the last check
// rules out.
TEST_F(NewProjectRunTest, AnEmptyOutputFolderIsTheCurrentOne) {
    const ProgramOutcome run = Run({Scene(0, 1, 30), "--out", ""}, folder.Root());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(FileExists(folder.Path("PGROUP.zdm")));
    EXPECT_TRUE(FileExists(folder.Path("PGROUP.lwo")));
    EXPECT_FALSE(FileExists("/PGROUP.zdm"));
}

// An empty file or one of another kind under the effect file's name is not an effect file,
// and the run leaves it as it was.
TEST_F(NewProjectRunTest, AFileThatIsNoEffectFileIsNamedAndLeftAlone) {
    // The run would normally create this folder, but the foreign file has to be in it beforehand.
    std::filesystem::create_directory(out);
    // The empty file matters as a case of its own: it must not be taken for a new effect file and
    // filled.
    for (const std::string bytes : {"", "some other file"}) {
        SCOPED_TRACE(bytes);
        WriteWholeFile(effectPath, bytes);
        const ProgramOutcome run = Run({Scene(0, 1, 30), "--out", out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(effectPath + " is not an effect file; it was left alone"), std::string::npos) << run.err;
        EXPECT_EQ(ReadWholeFile(effectPath), bytes);
    }
}

// A file that may not grow (here held to a size limit, as a full disk holds it) is reported
// in words, not by its error code.
TEST_F(NewProjectRunTest, AFileThatCannotGrowIsReportedInWords) {
    ProgramOutcome run;
    {
        // The limit is 65536 bytes and holds only inside this block. The four channels that Frame
        // reads take 29 bytes per particle, so 11 frames of 1000 particles come to 319000 bytes,
        // well past it.
        const FileSizeLimit limit(64 << 10);
        run = Run({Scene(0, 10, 30), "--out", out});
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("failed: the file is larger than this process may write"), std::string::npos) << run.err;
}

}  // namespace
