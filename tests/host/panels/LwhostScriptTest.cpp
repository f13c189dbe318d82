/*
 * Runs lwhost on small scripts and checks its exit code, its result line and its error text. Each
 * test writes its script into a temporary folder, and Run puts the panel module and its server in
 * front of the test's own arguments. The cases cover a script that completes, one that stops too
 * early, and input or surroundings that lwhost must reject.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/host/LwhostRun.h"

namespace {

class LwhostScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes that run side by side out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("zd-lwhost-script-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string WriteScript(const std::string& text) {
        // Every script goes to the same file, so a run must finish before the next script is
        // written.
        std::string path = (folder / "input.txt").string();
        std::ofstream(path) << text;
        return path;
    }

    // lwhost with the panel module's generic server and the arguments given.
    LwhostOutcome Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {ZD_PANEL_MODULE, "--no-companion", "--generic", "PanelTest"});
        return RunLwhost(std::move(arguments), (folder / "run").string());
    }

    std::filesystem::path folder;
};

// The button sits at 20, 20 with its hot area 6 pixels in: 30, 30 is on it.
TEST_F(LwhostScriptTest, ScriptClicksConfirmsAndTakesAScreenshot) {
    std::string shot = (folder / "shot.png").string();
    LwhostOutcome outcome = Run({"--script", WriteScript("press 30 30\nrelease 30 30\nadvance 600\nscreenshot " + shot +
                                                   "\nok\n")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    // The two ticks come from the advance; the next test has none and reports 0.
    EXPECT_EQ(outcome.out, "result 1 presses 1 ticks 2\n");
    EXPECT_GT(std::filesystem::file_size(shot), 100u);
}

TEST_F(LwhostScriptTest, ScriptThatEndsWithThePanelOpenFails) {
    LwhostOutcome outcome = Run({"--script", WriteScript("press 30 30\nrelease 30 30\n")});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "result 0 presses 1 ticks 0\n");
    EXPECT_NE(outcome.err.find("lwhost: script: would block"), std::string::npos) << outcome.err;
}

TEST_F(LwhostScriptTest, BadScriptsAndMissingWindowsAreClearErrors) {
    LwhostOutcome unfinished = Run({"--script", WriteScript("cancel\nkey a\n")});
    EXPECT_EQ(unfinished.exitCode, 1);
    EXPECT_NE(unfinished.err.find("the plug-in finished with line 2 still to run"), std::string::npos)
        << unfinished.err;
    LwhostOutcome malformed = Run({"--script", WriteScript("press here\n")});
    EXPECT_EQ(malformed.exitCode, 1);
    EXPECT_NE(malformed.err.find("input.txt', line 1: 'press' needs the x and y"), std::string::npos) << malformed.err;
    // The bytes of a binary file are shown escaped, never sent to the terminal as they are.
    LwhostOutcome garbage = Run({"--script", WriteScript("\x1b[2J\x07\xff\\rm\n")});
    EXPECT_EQ(garbage.exitCode, 1);
    // The backslash itself is escaped too, as \x5c, so text in the file cannot pass for an escape.
    EXPECT_NE(garbage.err.find("line 1: '\\x1b[2J\\x07\\xff\\x5crm' is no step"), std::string::npos) << garbage.err;
    EXPECT_EQ(garbage.err.find('\x1b'), std::string::npos) << garbage.err;
    // Copied into a string, because the pointer from getenv need not survive unsetenv.
    std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    LwhostOutcome windowless = Run({"--window"});
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(windowless.exitCode, 1);
    EXPECT_NE(windowless.err.find("no X server"), std::string::npos) << windowless.err;
}

}  // namespace
