#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "PanelTestSupport.h"
#include "Xvfb.h"
#include "host/panels/X11Windows.h"
#include "platform/NativeControl.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

int32_t OnEvent(NativeControl*, void* data) {
    ++*static_cast<int*>(data);
    return 1;
}

class X11WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        std::string error;
        ASSERT_TRUE(server.Start(error)) << error;
        setenv("DISPLAY", server.Display().c_str(), 1);
        PanelServiceOptions options;
        options.windows = PanelWindows::X11;
        service = PanelService::Create(options, error);
        ASSERT_TRUE(service) << error;
        host = PanelService::Table();
        tester = XOpenDisplay(server.Display().c_str());
        ASSERT_NE(tester, nullptr);
        XSetErrorHandler(IgnoreErrors);
    }

    void TearDown() override {
        if (tester) XCloseDisplay(tester);
        service.reset();
    }

    // Runs the host side as the plug-in's idle loop would, until `done` or twenty seconds.
    bool PumpUntil(NativePanel* panel, const std::function<bool()>& done) {
        Clock::time_point end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end) {
            host->handle(panel, kPanelHandleNoWait);
            if (done()) return true;
            if (service->PrepareWait()) continue;
            pollfd entry{service->WaitDescriptor(), POLLIN, 0};
            poll(&entry, 1, 100);
        }
        return false;
    }

    // Until the host's connection has sent the window to the server, it is unknown there.
    static int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

    bool Viewable(unsigned long window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(tester, window, &attributes) && attributes.map_state == IsViewable;
    }

    uint32_t ScreenPixel(unsigned long window, int x, int y) {
        XImage* image = XGetImage(tester, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return 0xFFFFFFFF;
        uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    Xvfb server;
    std::unique_ptr<PanelService> service;
    const PanelServices* host = nullptr;
    Display* tester = nullptr;
    CallbackLog log;
};

// A click with the XTest extension on the button of a panel's window reaches the button's
// event callback, and a key typed into the window reaches the panel's key callback.
TEST_F(X11WindowTest, ClickInTheWindowReachesTheButton) {
    NativePanel* panel = host->create("Window test", host);
    int32_t x = 40, y = 30, width = 200, height = 100;
    host->set(panel, PanelTag::X, &x);
    host->set(panel, PanelTag::Y, &y);
    host->set(panel, PanelTag::Width, &width);
    host->set(panel, PanelTag::Height, &height);
    log.Attach(panel, host);
    NativeControlDescriptor descriptor{ControlKind::Button, 0, 0, nullptr};
    NativeControl* button = host->addControl(panel, kButtonControlType, &descriptor, "Press me");
    int presses = 0;
    NativeValue value{};
    value.userData = &presses;
    button->functions->set(button, ControlTag::UserData, &value);
    value.eventCallback = OnEvent;
    button->functions->set(button, ControlTag::EventCallback, &value);
    ASSERT_NE(host->open(panel, kPanelOpenWithCancel), 0);
    host->drawing->rgbBox(panel, 0, 200, 100, 150, 60, 20, 20);
    unsigned long window = service->Windows()->WindowOf(*panel);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(PumpUntil(panel, [&] { return Viewable(window); }));
    service->PrepareWait();  // presents what was drawn
    EXPECT_TRUE(PumpUntil(panel, [&] { return ScreenPixel(window, 155, 65) == 0x00C864u; }));

    // The button's hot area lies at 6, 6 in the panel, so 12, 12 is well inside it.
    XTestFakeMotionEvent(tester, -1, x + 12, y + 12, CurrentTime);
    XTestFakeButtonEvent(tester, 1, True, CurrentTime);
    XTestFakeButtonEvent(tester, 1, False, CurrentTime);
    XTestFakeKeyEvent(tester, XKeysymToKeycode(tester, XK_a), True, CurrentTime);
    XTestFakeKeyEvent(tester, XKeysymToKeycode(tester, XK_a), False, CurrentTime);
    XSync(tester, False);
    EXPECT_TRUE(PumpUntil(panel, [&] { return presses == 1 && log.Last() == "keyup 97"; }));
    EXPECT_EQ(presses, 1);
    host->destroy(panel);
}

}  // namespace
