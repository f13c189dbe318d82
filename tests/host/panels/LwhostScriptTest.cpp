#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class LwhostScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("zd-lwhost-script-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string WriteScript(const std::string& text) {
        std::string path = (folder / "input.txt").string();
        std::ofstream(path) << text;
        return path;
    }

    // lwhost with the panel module's generic server and the arguments given.
    Outcome Run(std::vector<std::string> arguments) {
        std::string out = (folder / "out").string(), err = (folder / "err").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        arguments.insert(arguments.begin(), {ZD_LWHOST, ZD_PANEL_MODULE, "--no-companion", "--generic", "PanelTest"});
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        int status = -1;
        if (posix_spawn(&child, ZD_LWHOST, &actions, nullptr, argv.data(), environ) == 0) waitpid(child, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    }

    std::filesystem::path folder;
};

// The button sits at 20, 20 with its hot area 6 pixels in: 30, 30 is on it.
TEST_F(LwhostScriptTest, ScriptClicksConfirmsAndTakesAScreenshot) {
    std::string shot = (folder / "shot.png").string();
    Outcome outcome = Run({"--script", WriteScript("press 30 30\nrelease 30 30\nadvance 600\nscreenshot " + shot +
                                                   "\nok\n")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "result 1 presses 1 ticks 2\n");
    EXPECT_GT(std::filesystem::file_size(shot), 100u);
}

TEST_F(LwhostScriptTest, ScriptThatEndsWithThePanelOpenFails) {
    Outcome outcome = Run({"--script", WriteScript("press 30 30\nrelease 30 30\n")});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "result 0 presses 1 ticks 0\n");
    EXPECT_NE(outcome.err.find("lwhost: script: would block"), std::string::npos) << outcome.err;
}

TEST_F(LwhostScriptTest, BadScriptsAndMissingWindowsAreClearErrors) {
    Outcome unfinished = Run({"--script", WriteScript("cancel\nkey a\n")});
    EXPECT_EQ(unfinished.exitCode, 1);
    EXPECT_NE(unfinished.err.find("the plug-in finished with line 2 still to run"), std::string::npos)
        << unfinished.err;
    Outcome malformed = Run({"--script", WriteScript("press here\n")});
    EXPECT_EQ(malformed.exitCode, 1);
    EXPECT_NE(malformed.err.find("input.txt', line 1: 'press' needs the x and y"), std::string::npos) << malformed.err;
    std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    Outcome windowless = Run({"--window"});
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(windowless.exitCode, 1);
    EXPECT_NE(windowless.err.find("no X server"), std::string::npos) << windowless.err;
}

}  // namespace
