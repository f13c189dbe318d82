/*
 * Runs small text scripts against a live panel and checks the callbacks, clock, file answers,
 * image and error messages that come out. RunModal plays the plug-in: it serves due timers,
 * handles the panel's events and then waits, and each wait lets PanelScript carry on with its
 * steps. The script reaches the outside through the ScriptHooks of FakeHost, whose clock moves
 * only when a hook sets it, so tick times are exact. The parse tests at the end need no panel and
 * compare error texts.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "PanelTestSupport.h"
#include "host/panels/PanelScript.h"
#include "platform/PanelInput.h"

namespace {

using Lines = std::vector<std::string>;

// The host's side of a scripted run: a virtual clock, Windows-style timers and the file
// requester's answers.
struct FakeHost {
    struct Timer {
        NativeWindow* window;
        uint32_t id;
        uint64_t interval;
        uint64_t due;
    };
    uint64_t now = 0;
    std::vector<Timer> timers;
    std::vector<std::optional<std::string>> answers;

    // A null window matches the timers of all windows. The result is empty when no timer matches,
    // which is distinct from a timer due at time 0.
    std::optional<uint64_t> NextDue(NativeWindow* window) const {
        std::optional<uint64_t> next;
        for (const Timer& timer : timers)
            if ((window == nullptr || timer.window == window) && (!next || timer.due < *next)) next = timer.due;
        return next;
    }
    // The window's due tick, served: at most one pending per timer.
    std::optional<uint32_t> TakeDue(NativeWindow* window) {
        for (Timer& timer : timers)
            if (timer.window == window && timer.due <= now) {
                // The next due time counts from now, not from the missed one, so a late timer
                // ticks once instead of catching up: interval 30, due 30 and served at 100 gives
                // 130.
                timer.due = now + timer.interval;
                return timer.id;
            }
        return std::nullopt;
    }
    // The hooks capture this, so the FakeHost must stay in place and outlive every use of them.
    ScriptHooks Hooks() {
        return {[this] { return now; }, [this](NativeWindow* window) { return NextDue(window); },
                [this](uint64_t time) { now = time; },
                [this](std::optional<std::string> path) { answers.push_back(std::move(path)); }};
    }
};

class ScriptTest : public PanelTest {
protected:
    PanelScript Script(const std::string& text) {
        std::string error;
        std::optional<PanelScript> script = PanelScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        // A script that fails to parse has already failed the test; the empty script only gives
        // the caller a valid object to go on with.
        return script ? std::move(*script) : *PanelScript::Parse("", error);
    }

    // The plug-in's modal loop, as the toolkit runs it: timers of the panel's window, the
    // host's events, then the idle wait, until the panel closes.
    int32_t RunModal(NativePanel* panel, PanelScript& script, uint32_t flags = kPanelOpenWithCancel) {
        EXPECT_NE(host->open(panel, flags), 0);
        int32_t result = -1;
        // The wait limit turns a script that never closes its panel into a failed result of -1
        // instead of a hang.
        while (result < 0 && waits < kMaxWaits) {
            while (std::optional<uint32_t> tick = fake.TakeDue(panel->Window())) {
                ticks.push_back(fake.now);
                Handle(panel);
            }
            Handle(panel);
            // The pass that finds the panel closed still counts a wait and calls Wait once more
            // before the loop ends, so Wait has to cope with a closed panel.
            if (!panel->IsOpen()) result = panel->ResultValue();
            ++waits;
            script.Wait(*service, hooks);
        }
        return result;
    }

    static constexpr int kMaxWaits = 1000;
    FakeHost fake;
    // Must be declared after fake, because members are initialised in declaration order and this
    // calls into it.
    ScriptHooks hooks = fake.Hooks();
    std::vector<uint64_t> ticks;
    int waits = 0;
};

NativePanel* NewPanel(const PanelServices* host, CallbackLog& log) {
    NativePanel* panel = host->create("Scripted", host);
    // Attached before the panel is opened, so that the open callback and first paint are logged
    // too.
    log.Attach(panel, host);
    return panel;
}

TEST_F(ScriptTest, InputArrivesOneStepPerWait) {
    PanelScript script = Script("# a click, a key and the host's OK\n"
                                "press 10 12\n"
                                "release 10 12 left shift\n"
                                "\n"
                                "key a ctrl\n"
                                "keyup enter\n"
                                "ok\n");
    NativePanel* panel = NewPanel(host, log);
    EXPECT_EQ(RunModal(panel, script), 1);
    // A press is logged as 128 plus the button, 128 + 32 = 160, and a release as 32 alone. The
    // press step names no button and still gives 32, the same as the release's "left".
    EXPECT_EQ(log.lines, (Lines{"open", "draw 3", "activate", "button 160 10,12", "button 32 10,12", "key 97 q1",
                                "keyup 13", "close"}));
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(script.Errors().empty());
}

TEST_F(ScriptTest, WaitWithNothingLeftFailsAndEndsTheLoop) {
    PanelScript script = Script("press 1 1\n");
    NativePanel* panel = NewPanel(host, log);
    // The press is used up by the first waits; the next one has neither a step nor a timer to wake
    // it, so the script records an error and the panel ends with the result of a cancel.
    EXPECT_EQ(RunModal(panel, script), 0);
    ASSERT_EQ(script.Errors().size(), 1u);
    EXPECT_NE(script.Errors()[0].find("would block"), std::string::npos) << script.Errors()[0];
    // Shows that the panel closed by itself and the loop did not merely run into kMaxWaits.
    EXPECT_LT(waits, 10);
}

TEST_F(ScriptTest, AdvanceServesEveryTickOnTheWay) {
    PanelScript script = Script("advance 100\ncancel\n");
    NativePanel* panel = NewPanel(host, log);
    // Fields are window, id, interval and first due time. After the tick at 90 the next is due at
    // 120, beyond the target, so the clock stops at 100.
    fake.timers.push_back({panel->Window(), 100, 30, 30});
    EXPECT_EQ(RunModal(panel, script), 0);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{30, 60, 90}));
    EXPECT_EQ(fake.now, 100u);
}

// Only the timers of the panel being run can wake its loop: another window's due timer
// neither ticks here nor keeps the wait from blocking.
TEST_F(ScriptTest, TimersOfOtherWindowsDoNotWakeTheLoop) {
    PanelScript script = Script("advance 50\ncancel\n");
    NativePanel* panel = NewPanel(host, log);
    NativeWindow elsewhere{nullptr};
    // RunModal never serves this timer, so it stays due from time 5 on. A wait that counted it
    // would keep waking without any progress.
    fake.timers.push_back({&elsewhere, 101, 5, 5});
    EXPECT_EQ(RunModal(panel, script), 0);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(fake.now, 50u);
    EXPECT_LT(waits, 10);
}

TEST_F(ScriptTest, AnswersReachTheFileRequesterInOrder) {
    // The answer is the rest of the line, so its space needs no quoting, and noanswer arrives as
    // an empty optional.
    PanelScript script = Script("answer /tmp/some file.env\nnoanswer\ncancel\n");
    NativePanel* panel = NewPanel(host, log);
    RunModal(panel, script);
    EXPECT_EQ(fake.answers, (std::vector<std::optional<std::string>>{"/tmp/some file.env", std::nullopt}));
}

TEST_F(ScriptTest, ScreenshotWritesThePanelAsItsWindowShowsIt) {
    std::string path = (std::filesystem::path(testing::TempDir()) / "panel-shot.png").string();
    PanelScript script = Script("screenshot " + path + "\ncancel\n");
    NativePanel* panel = NewPanel(host, log);
    int32_t width = 64, height = 32;
    host->set(panel, PanelTag::Width, &width);
    host->set(panel, PanelTag::Height, &height);
    // Opened here already because a closed panel ignores drawing. The second open inside RunModal
    // then finds it open and changes nothing.
    host->open(panel, kPanelOpenWithCancel);
    draw->rgbBox(panel, 0, 128, 255, 4, 4, 8, 8);
    RunModal(panel, script);
    ASSERT_TRUE(script.Errors().empty()) << script.Errors()[0];
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    // PNG_IMAGE_SIZE depends on the format, so this has to be set before the buffer is sized.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 64u);
    EXPECT_EQ(image.height, 32u + 32u);  // with the strip of the host's buttons
    // Point (5, 5) lies inside the box, which covers 4 to 11 both ways. Rows are packed at 64
    // pixels of 3 bytes, so it starts at byte 325 * 3 = 975.
    size_t at = (5 * 64 + 5) * 3;
    EXPECT_EQ((std::vector<int>{pixels[at], pixels[at + 1], pixels[at + 2]}), (std::vector<int>{0, 128, 255}));
    std::filesystem::remove(path);
}

TEST_F(ScriptTest, StepsThatCannotRunAreReportedByLine) {
    PanelScript script = Script("ok\nscreenshot /nonexistent/folder/x.png\ncancel\n");
    NativePanel* panel = NewPanel(host, log);
    // Opened without the host's buttons, so the ok step has nothing to press. A failed step does
    // not stop the script: the screenshot is still tried and reported in its turn.
    RunModal(panel, script, kPanelOpenNoBlock);
    ASSERT_EQ(script.Errors().size(), 2u);
    EXPECT_NE(script.Errors()[0].find("line 1: the panel 'Scripted' has no OK button"), std::string::npos)
        << script.Errors()[0];
    EXPECT_NE(script.Errors()[1].find("line 2: "), std::string::npos) << script.Errors()[1];
}

TEST(PanelScriptParse, BadLinesNameTheirLineAndFault) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"prss 1 2\n", "line 1: 'prss 1 2' is no step"},
        {"ok\npress 1\n", "line 2: 'press' needs the x and y of a panel point"},
        {"press 1 2 middle\n", "line 1: 'middle' is no button or qualifier"},
        {"move 1 2 left\n", "line 1: 'left' is no qualifier"},
        {"key\n", "line 1: 'key' needs a key"},
        {"keyup F13\n", "line 1: 'F13' is no key"},
        {"advance -5\n", "line 1: 'advance -5' is no step"},
        {"advance 99999999999\n", "line 1: 'advance 99999999999' is no step"},
        {"screenshot\n", "line 1: 'screenshot' is no step"},
        {"say\n", "line 1: 'say' is no step"},
        {"ok now\n", "line 1: 'ok now' is no step"},
        {"press 1 2x\n", "line 1: 'press' needs the x and y of a panel point"},
    };
    // The messages are compared whole, so a change of wording in the parser has to be made in the
    // table as well.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PanelScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(PanelScriptParse, MalformedFilesGiveACleanError) {
    std::filesystem::path folder = std::filesystem::path(ZD_PANEL_SCRIPT_FIXTURES);
    int files = 0;
    // Every entry in the folder must fail to load with an error naming it, so a valid script
    // cannot be kept there.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        std::string error;
        EXPECT_FALSE(PanelScript::Load(entry.path().string(), error)) << entry.path();
        EXPECT_NE(error.find(entry.path().filename().string()), std::string::npos) << error;
        ++files;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(files, 0);
    std::string error;
    EXPECT_FALSE(PanelScript::Load("/nonexistent/script.txt", error));
    EXPECT_EQ(error, "the script '/nonexistent/script.txt' cannot be read");
}

}  // namespace
