#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/LwhostRun.h"
#include "tests/host/panels/Xvfb.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every wait of the test ends after this long: the module starts within it even under a
// sanitizer on a busy machine.
constexpr auto kPatience = std::chrono::seconds(10);

// The main window's size and, in its panel, the Play Forward button and the inside of the time
// slider, whose thumb shows the current frame and moves along with it.
constexpr int kMainWidth = 801;
constexpr int kMainHeight = 633;
constexpr int kPlayX = 414, kPlayY = 558;
constexpr int kSliderX = 332, kSliderY = 532, kSliderWidth = 466, kSliderHeight = 12;

bool WaitUntil(const std::function<bool()>& done) {
    const Clock::time_point end = Clock::now() + kPatience;
    while (Clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// A window that has gone away, or is not yet known to the server, makes Xlib report an error;
// the test's waits look again instead.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The module in lwhost showing its panels in windows of a server of the test's own, driven with
// XTest as a person drives it.
class ModuleWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        std::string error;
        ASSERT_TRUE(server_.Start(error)) << error;
        setenv("DISPLAY", server_.Display().c_str(), 1);
        tester_ = XOpenDisplay(server_.Display().c_str());
        ASSERT_NE(tester_, nullptr);
        XSetErrorHandler(IgnoreErrors);
        folder_ = fs::temp_directory_path() / ("zd-module-window-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    void TearDown() override {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (tester_) XCloseDisplay(tester_);
        fs::remove_all(folder_);
    }

    void StartLwhost() {
        const std::string scene = (folder_ / "Fountain.lws").string();
        fs::copy_file(ZD_DEFAULT_SCENE, scene);
        child_ = SpawnLwhost(
            {"--window", "--scene", scene, "--content", folder_.string(), "--generic", "Zandrel2", ZD_MODULE},
            Capture());
        ASSERT_GT(child_, 0) << "lwhost cannot be started";
    }

    // Waits for lwhost to end; what it gave, or nullopt (and it is killed later) when it keeps
    // running.
    std::optional<LwhostOutcome> Finish() {
        int status = -1;
        if (!WaitUntil([&] { return waitpid(child_, &status, WNOHANG) == child_; })) return std::nullopt;
        child_ = -1;
        return TakeOutcome(ExitCodeOf(status), Capture());
    }

    // The viewable top-level window whose title starts with "Zandrel"; 0 while there is none.
    Window MainWindow() {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(tester_, DefaultRootWindow(tester_), &root, &parent, &children, &count)) return 0;
        Window found = 0;
        for (unsigned int i = 0; i < count && found == 0; ++i)
            if (Viewable(children[i]) && TitleOf(children[i]).starts_with("Zandrel")) found = children[i];
        if (children) XFree(children);
        return found;
    }

    // The pixels of a part of the window, row by row; empty when they cannot be read.
    std::vector<uint32_t> Pixels(Window window, int x, int y, int width, int height) {
        XImage* image = XGetImage(tester_, window, x, y, width, height, AllPlanes, ZPixmap);
        if (image == nullptr) return {};
        std::vector<uint32_t> pixels;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF);
        XDestroyImage(image);
        return pixels;
    }

    std::vector<uint32_t> TimeSlider(Window window) {
        return Pixels(window, kSliderX, kSliderY, kSliderWidth, kSliderHeight);
    }

    // A press and release of the first mouse button at a point of the window.
    void Click(Window window, int x, int y) {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(tester_, window, DefaultRootWindow(tester_), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(tester_, -1, rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(tester_, 1, True, CurrentTime);
        XTestFakeButtonEvent(tester_, 1, False, CurrentTime);
        XSync(tester_, False);
    }

    void Type(KeySym key) {
        XTestFakeKeyEvent(tester_, XKeysymToKeycode(tester_, key), True, CurrentTime);
        XTestFakeKeyEvent(tester_, XKeysymToKeycode(tester_, key), False, CurrentTime);
        XSync(tester_, False);
    }

    XWindowAttributes Attributes(Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(tester_, window, &attributes);
        return attributes;
    }

    // Where lwhost's output and error go: this base name and ".out" or ".err".
    std::string Capture() const { return (folder_ / "lwhost").string(); }

    Display* tester_ = nullptr;

private:
    bool Viewable(Window window) { return Attributes(window).map_state == IsViewable; }

    std::string TitleOf(Window window) {
        char* name = nullptr;
        if (!XFetchName(tester_, window, &name) || name == nullptr) return {};
        std::string title = name;
        XFree(name);
        return title;
    }

    Xvfb server_;
    fs::path folder_;
    pid_t child_ = -1;
};

// The main window maps at its size and shows the scene's first frame; a click on Play Forward
// plays, the slider's thumb showing later frames, and Escape closes the window and ends the
// host's run.
TEST_F(ModuleWindow, PlayShowsLaterFramesAndEscapeEndsTheRun) {
    ASSERT_NO_FATAL_FAILURE(StartLwhost());
    Window window = 0;
    ASSERT_TRUE(WaitUntil([&] { return (window = MainWindow()) != 0; })) << "the main window never mapped\n"
                                                                         << ReadWholeFile(Capture() + ".err");
    const XWindowAttributes attributes = Attributes(window);
    EXPECT_EQ(attributes.width, kMainWidth);
    EXPECT_EQ(attributes.height, kMainHeight);

    // Mapped comes before drawn: the slider is drawn once it holds more than one colour.
    std::vector<uint32_t> first;
    ASSERT_TRUE(WaitUntil([&] {
        first = TimeSlider(window);
        return !first.empty() && std::count(first.begin(), first.end(), first.front()) < std::ssize(first);
    })) << "the time slider was never drawn";
    Click(window, kPlayX, kPlayY);
    EXPECT_TRUE(WaitUntil([&] { return TimeSlider(window) != first; })) << "playing never showed another frame";

    Type(XK_Escape);
    std::optional<LwhostOutcome> run = Finish();
    ASSERT_TRUE(run) << "lwhost kept running after Escape";
    EXPECT_EQ(run->exitCode, 0) << run->err;
}

}  // namespace
