/*
 * Runs the real lwhost program as a child process and judges it by its exit code, its two output
 * streams and its log file. Tables of BadRun pair a command line with the failure it must give,
 * and a loop runs each entry through RunLwhost. The fixture adds a temporary folder with a FIFO, a
 * subfolder, an oversized file and, on request, a scene, which is removed after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/host/LwhostRun.h"

namespace {

// The message is a part that the error output must contain, not the whole of it, because some
// messages end in text from the system's loader.
struct BadRun {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
};

TEST(Lwhost, BadInputGetsAClearMessageAndAFailingExit) {
    const std::string images = std::string(ZD_HOST_FIXTURES) + "/images/";
    // Exit code 2 goes with a command line that is itself wrong, 1 with a proper one whose module,
    // image, scene or server cannot be used.
    const BadRun runs[] = {
        {{}, 2, "lwhost: no module given\nusage: lwhost"},
        {{ZD_TEST_MODULE, "--frobnicate"}, 2, "lwhost: unknown option --frobnicate"},
        {{ZD_TEST_MODULE, "--scene"}, 2, "lwhost: option --scene needs a value"},
        {{"/no/module.so"}, 1, "lwhost: cannot load module '/no/module.so': "},
        {{ZD_BAD_MODULE_1}, 1, "is not a usable plug-in: it has no entry point _mod_descrip"},
        {{ZD_TEST_MODULE, "--companion", ZD_BAD_MODULE_2}, 1, "its descriptor has the synchronisation value"},
        {{ZD_TEST_MODULE, "--image", images + "missing.png"}, 1, "lwhost: cannot open image '" + images + "missing.png'"},
        {{ZD_TEST_MODULE, "--image", images + "malformed/truncated.jpg"}, 1, "truncated.jpg': bad JPEG"},
        {{ZD_TEST_MODULE, "--scene", "/no/scene.lws"}, 1, "lwhost: cannot open scene '/no/scene.lws'"},
        {{ZD_TEST_MODULE, "--generic", "Zandrel2"}, 1, "no module has a LayoutGeneric server named 'Zandrel2'"},
    };
    for (const BadRun& run : runs) {
        LwhostOutcome outcome = RunLwhost(run.arguments);
        EXPECT_EQ(outcome.exitCode, run.exitCode) << outcome.err;
        EXPECT_NE(outcome.err.find(run.message), std::string::npos) << outcome.err;
    }
}

TEST(Lwhost, HelpPrintsTheUsageAndRunsNothing) {
    // The second command line names a module that does not exist. Exit code 0 and empty error
    // output show that --help wins before any loading is tried. The first element spells out its
    // type because the loop cannot deduce one from nested braces alone.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"}, {"/no/module.so", "--help"}}) {
        const LwhostOutcome outcome = RunLwhost(arguments);
        EXPECT_EQ(outcome.exitCode, 0) << arguments.front();
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(outcome.out.rfind("usage: lwhost", 0), 0u) << outcome.out;
        EXPECT_NE(outcome.out.find("--help"), std::string::npos) << outcome.out;
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(Lwhost, RunsTheGenericServerWithImagesAnswersAndALog) {
    // The process id keeps the log files of test runs that overlap apart.
    const std::string log = std::filesystem::temp_directory_path() / ("zd-lwhost-log-" + std::to_string(getpid()));
    LwhostOutcome outcome = RunLwhost({ZD_TEST_MODULE, "--generic", "TestGeneric", "--image",
                                 std::string(ZD_HOST_FIXTURES) + "/images/rgb3x2.png", "--answer", "/tmp/ball.lwo",
                                 "--render-node", "--content", "/content", "--log", log});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    // Messages go to standard output, with the second line indented, while beeps and debug text go
    // to the log file checked next.
    EXPECT_EQ(outcome.out, "Warning: first line\n  second line\n");
    EXPECT_EQ(ReadWholeFile(log), "beep 1\ntest module here\n");
    std::filesystem::remove(log);
}

// A folder of what a hostile user gives lwhost: a FIFO, a folder, scenes that name them.
class LwhostHostileInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates the outer folder as well, which the FIFO and the big file need.
        std::filesystem::create_directories(folder + "/inside");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // Sparse: it takes no room on the disk.
        std::filesystem::resize_file((std::ofstream(huge), huge), HostImageTooLarge);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes a scene of two frames with the given lines after its header. Each call replaces the
    // scene of the one before.
    std::string Scene(const std::string& lines) {
        const std::string path = folder + "/scene.lws";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // lwhost opens it.
        std::ofstream(path) << "LWSC\n3\n\nFirstFrame 0\nLastFrame 1\n" << lines;
        return path;
    }

    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order of their declaration.
    std::string folder = std::filesystem::temp_directory_path() / ("zd-lwhost-hostile-" + std::to_string(getpid()));
    std::string fifo = folder + "/fifo";
    std::string huge = folder + "/huge.png";
    // One byte over the limit: 128 MB is 134,217,728 bytes, so the file has 134,217,729.
    static constexpr uintmax_t HostImageTooLarge = (uintmax_t{128} << 20) + 1;
};

// Neither a folder nor a FIFO is read: a FIFO would block for ever, a folder abort the read.
TEST_F(LwhostHostileInput, AnythingButARegularFileIsRefusedWithoutWaiting) {
    const std::string inside = folder + "/inside";
    const BadRun runs[] = {
        {{ZD_TEST_MODULE, "--image", inside}, 1, "lwhost: image '" + inside + "' is a folder, not a file"},
        {{ZD_TEST_MODULE, "--image", fifo}, 1, "lwhost: image '" + fifo + "' is not a regular file"},
        {{ZD_TEST_MODULE, "--image", "/dev/zero"}, 1, "lwhost: image '/dev/zero' is not a regular file"},
        {{ZD_TEST_MODULE, "--image", huge}, 1, "lwhost: image '" + huge + "' is larger than 128 MB, too large to read"},
        {{ZD_TEST_MODULE, "--scene", inside}, 1, "lwhost: scene '" + inside + "' is a folder, not a file"},
        {{ZD_TEST_MODULE, "--scene", fifo}, 1, "lwhost: scene '" + fifo + "' is not a regular file"},
        {{ZD_TEST_MODULE, "--script", fifo}, 1, "lwhost: the script '" + fifo + "' is not a regular file"},
    };
    for (const BadRun& run : runs) {
        SCOPED_TRACE(run.message);
        // The captured output goes into the fixture's folder, so that it is cleared away with the
        // rest even if a run leaves something behind.
        LwhostOutcome outcome = RunLwhost(run.arguments, folder + "/run");
        EXPECT_EQ(outcome.exitCode, run.exitCode) << outcome.err;
        EXPECT_NE(outcome.err.find(run.message), std::string::npos) << outcome.err;
    }
}

// Layout loads a scene whose images cannot be read, without them; so does lwhost, saying why.
TEST_F(LwhostHostileInput, ASceneWithImagesThatCannotBeReadLoadsWithAWarningForEach) {
    // Relative names count from the scene's folder: "Images/missing.png" is reported as a path
    // below it, and "." as the folder itself. The absolute "/dev/zero" stays as it is.
    const std::string scene = Scene("LoadImage Images/missing.png\nLoadImage .\nLoadImage fifo\nLoadImage /dev/zero\n");
    LwhostOutcome outcome = RunLwhost({ZD_TEST_MODULE, "--scene", scene}, folder + "/run");
    // The same unreadable files end the run with exit code 1 when given with --image; named by a
    // scene they only cause warnings.
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    // The first two entries check the complete line with its ending, the last two only how it
    // begins.
    for (const std::string& warning :
         {"lwhost: warning: cannot open image '" + folder + "/Images/missing.png'; the scene is loaded without it\n",
          "lwhost: warning: image '" + folder + "/.' is a folder, not a file; the scene is loaded without it\n",
          "lwhost: warning: image '" + folder + "/fifo' is not a regular file",
          std::string("lwhost: warning: image '/dev/zero' is not a regular file")})
        EXPECT_NE(outcome.err.find(warning), std::string::npos) << outcome.err;
}

}  // namespace
