// A plug-in module that runs one panel the way the toolkit does: a button in a panel opened
// with the host's OK and Cancel, a modal loop over System Calls (timers of the panel's
// window, the host's events, the idle wait), and a line on standard output at the end.

#include <cstdio>

#include "platform/ModuleDescriptor.h"
#include "platform/NativeControl.h"
#include "platform/PanelServices.h"
#include "platform/SystemCalls.h"

namespace {

int presses = 0;
int ticks = 0;

int32_t OnButtonEvent(NativeControl*, void*) {
    ++presses;
    return 1;
}

void OnClose(NativePanel*, void* data) { *static_cast<bool*>(data) = true; }

void AddButton(const PanelServices& panels, NativePanel* panel) {
    NativeControlDescriptor descriptor{ControlKind::Button, 0, 0, nullptr};
    NativeControl* button = panels.addControl(panel, kButtonControlType, &descriptor, "Go");
    if (button == nullptr) return;
    NativeValue value{};
    value.type = NativeValueType::Integer;
    value.integer = 20;
    button->functions->set(button, ControlTag::X, &value);
    button->functions->set(button, ControlTag::Y, &value);
    value.eventCallback = OnButtonEvent;
    button->functions->set(button, ControlTag::EventCallback, &value);
}

// Returns the panel's result, or -1 when it could not be shown.
int32_t RunPanel(const PanelServices& panels, const SystemCalls& system) {
    NativePanel* panel = panels.create("Scripted panel", &panels);
    int32_t width = 200, height = 100;
    panels.set(panel, PanelTag::Width, &width);
    panels.set(panel, PanelTag::Height, &height);
    AddButton(panels, panel);
    bool closed = false;
    void* data = &closed;
    PanelCallback onClose = OnClose;
    panels.set(panel, PanelTag::UserData, &data);
    panels.set(panel, PanelTag::CloseCallback, &onClose);
    NativeWindow* window = nullptr;
    panels.get(panel, PanelTag::Window, &window);
    system.setTimer(window, 100, 250);
    int32_t result = -1;
    if (panels.open(panel, kPanelOpenWithCancel)) {
        while (!closed) {
            TimerMessage tick{};
            while (system.peekTimerMessage(window, &tick)) ++ticks;
            panels.handle(panel, kPanelHandleNoWait);
            system.waitMessage();
        }
        panels.get(panel, PanelTag::Result, &result);
    }
    panels.destroy(panel);
    return result;
}

int32_t Activate(int32_t, GlobalLookup lookup, void*, void*) {
    const PanelServices* panels = LookupService<PanelServices>(lookup);
    const SystemCalls* system = LookupService<SystemCalls>(lookup);
    if (panels == nullptr || system == nullptr) return kActivateMissingService;
    int32_t result = RunPanel(*panels, *system);
    std::printf("result %d presses %d ticks %d\n", result, presses, ticks);
    return kActivateOk;
}

void* Startup() { return nullptr; }
void Shutdown(void*) {}

const ServerRecord kServers[] = {{kLayoutGenericClass, "PanelTest", Activate}, {nullptr, nullptr, nullptr}};

}  // namespace

ModuleDescriptor _mod_descrip = {kModuleSync, kModuleVersion, kModuleMachine, Startup, Shutdown, kServers};
