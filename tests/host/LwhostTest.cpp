#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/LwhostRun.h"

namespace {

struct BadRun {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
};

TEST(Lwhost, BadInputGetsAClearMessageAndAFailingExit) {
    const std::string images = std::string(ZD_HOST_FIXTURES) + "/images/";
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
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"}, {"/no/module.so", "--help"}}) {
        const LwhostOutcome outcome = RunLwhost(arguments);
        EXPECT_EQ(outcome.exitCode, 0) << arguments.front();
        EXPECT_EQ(outcome.out.rfind("usage: lwhost", 0), 0u) << outcome.out;
        EXPECT_NE(outcome.out.find("--help"), std::string::npos) << outcome.out;
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(Lwhost, RunsTheGenericServerWithImagesAnswersAndALog) {
    const std::string log = std::filesystem::temp_directory_path() / ("zd-lwhost-log-" + std::to_string(getpid()));
    LwhostOutcome outcome = RunLwhost({ZD_TEST_MODULE, "--generic", "TestGeneric", "--image",
                                 std::string(ZD_HOST_FIXTURES) + "/images/rgb3x2.png", "--answer", "/tmp/ball.lwo",
                                 "--render-node", "--content", "/content", "--log", log});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Warning: first line\n  second line\n");
    EXPECT_EQ(ReadAll(log), "beep 1\ntest module here\n");
    std::filesystem::remove(log);
}

}  // namespace
