/*
 * Turns the calls a panel makes into lines of text that tests compare, and gives each test its own
 * panel service. Attach stores the log's address as the panel's user data and installs the
 * callbacks, which get the log back from that pointer and append one line per call. SetUp must
 * have filled the host table before OpenPanel uses it to create, size, attach and open a panel.
 */
#include "PanelTestSupport.h"

#include <string>

namespace {

CallbackLog& LogOf(void* userData) { return *static_cast<CallbackLog*>(userData); }

void OnOpen(NativePanel*, void* data) { LogOf(data).lines.push_back("open"); }
void OnClose(NativePanel*, void* data) { LogOf(data).lines.push_back("close"); }
void OnActivate(NativePanel*, void* data) { LogOf(data).lines.push_back("activate"); }
void OnDraw(NativePanel*, void* data, PanelDrawMode mode) {
    LogOf(data).lines.push_back("draw " + std::to_string(static_cast<int>(mode)));
}
void OnKey(NativePanel* panel, void* data, int32_t key) {
    // The callback is passed just the key, so the qualifiers are asked of the host while the key
    // is being handled. Key 97 with no qualifiers is logged as "key 97 q0".
    int32_t qualifiers = 0;
    LogOf(data).host->get(panel, PanelTag::Qualifiers, &qualifiers);
    LogOf(data).lines.push_back("key " + std::to_string(key) + " q" + std::to_string(qualifiers));
}
void OnKeyUp(NativePanel*, void* data, int32_t key) { LogOf(data).lines.push_back("keyup " + std::to_string(key)); }
void OnButton(NativePanel*, void* data, int32_t flags, int32_t x, int32_t y) {
    LogOf(data).lines.push_back("button " + std::to_string(flags) + " " + std::to_string(x) + "," + std::to_string(y));
}
void OnMove(NativePanel*, void* data, int32_t flags, int32_t x, int32_t y) {
    LogOf(data).lines.push_back("move " + std::to_string(flags) + " " + std::to_string(x) + "," + std::to_string(y));
}

template <class Callback>
void SetCallback(const PanelServices* host, NativePanel* panel, PanelTag tag, Callback callback) {
    // The host gets the address of the parameter, not the function itself, and that address is
    // good only until this call returns.
    host->set(panel, tag, &callback);
}

}  // namespace

void CallbackLog::Attach(NativePanel* target, const PanelServices* services) {
    panel = target;
    host = services;
    // The panel's user data points at this log from here on, so the log must neither move nor end
    // while callbacks can still come.
    void* self = this;
    host->set(panel, PanelTag::UserData, &self);
    SetCallback<PanelCallback>(host, panel, PanelTag::OpenCallback, OnOpen);
    SetCallback<PanelCallback>(host, panel, PanelTag::CloseCallback, OnClose);
    SetCallback<PanelCallback>(host, panel, PanelTag::ActivateCallback, OnActivate);
    SetCallback<PanelDrawCallback>(host, panel, PanelTag::DrawCallback, OnDraw);
    SetCallback<PanelKeyCallback>(host, panel, PanelTag::KeyCallback, OnKey);
    SetCallback<PanelKeyCallback>(host, panel, PanelTag::KeyUpCallback, OnKeyUp);
    SetCallback<PanelMouseCallback>(host, panel, PanelTag::MouseButtonCallback, OnButton);
    SetCallback<PanelMouseCallback>(host, panel, PanelTag::MouseMoveCallback, OnMove);
}

void PanelTest::SetUp() {
    std::string error;
    service = PanelService::Create({}, error);
    // A failure here leaves SetUp at once, and GoogleTest then skips the test body, so no test
    // runs with a null host.
    ASSERT_TRUE(service) << error;
    host = PanelService::Table();
    draw = host->drawing;
}

NativePanel* PanelTest::OpenPanel(int32_t width, int32_t height, uint32_t flags) {
    NativePanel* panel = host->create("Test", host);
    host->set(panel, PanelTag::Width, &width);
    host->set(panel, PanelTag::Height, &height);
    // Attached before opening, so that callbacks made during open are logged too.
    log.Attach(panel, host);
    EXPECT_NE(host->open(panel, flags), 0);
    return panel;
}
