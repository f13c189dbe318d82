#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/panels/PanelEvent.h"
#include "host/panels/PanelWaitSource.h"
#include "platform/PanelServices.h"

class GLOffscreen;
class PanelFont;
class X11Windows;

// Whether open panels are shown in windows of the X server named by $DISPLAY.
enum class PanelWindows { Headless, X11 };

struct PanelServiceOptions {
    PanelWindows windows = PanelWindows::Headless;
    std::string fontPath;  // empty: PanelFont::Locate()
    // Told when a panel is destroyed, so that the timers of its window can go with it.
    std::function<void(NativeWindow* window)> windowDestroyed;
};

// "LWPanelServices": the host's panels. One service is active at a time (the function
// tables reach it without a context); it owns every panel, the panel font, the process's
// OpenGL context and, when asked for, the windows. Input for tests and scripts is queued
// for the active panel, the one opened last that is still open, as a modal host delivers
// it; the plug-in's next handle call turns it into callbacks.
class PanelService : public PanelWaitSource {
public:
    static constexpr int32_t kScreenWidth = 1280;
    static constexpr int32_t kScreenHeight = 1024;
    static constexpr DisplayMetrics kNoDisplay{0, 0, 0};

    // Null, with `error`, when the font, the OpenGL context or the X server is missing.
    static std::unique_ptr<PanelService> Create(const PanelServiceOptions& options, std::string& error);
    ~PanelService() override;
    PanelService(const PanelService&) = delete;
    PanelService& operator=(const PanelService&) = delete;

    static PanelService* Active() { return active_; }
    // The service's table, as the host publishes it under PanelServices::kName.
    static const PanelServices* Table() { return &kTable; }

    // The panel opened last that is still open, or null.
    NativePanel* ActivePanel() const;
    // The first living panel with that title, open or not, or null.
    NativePanel* FindPanel(const std::string& title) const;
    // Queues input for the active panel; false when no panel is open.
    bool QueueInput(const PanelEvent& event);
    // Queues the host's cancel for every open panel, so that every loop that runs one ends.
    void CancelAll();
    // Writes the panel as its window shows it (drawing area and the host's buttons) as PNG.
    bool WriteScreenshot(const NativePanel& panel, const std::string& path, std::string& error) const;

    bool PrepareWait() override;
    int WaitDescriptor() const override;
    NativeWindow* PumpedWindow() const override;
    // The windows, when the service shows them; null when headless.
    X11Windows* Windows() const { return windows_.get(); }

    const PanelFont& Font() const { return *font_; }
    GLOffscreen* GL() const { return gl_.get(); }
    const DisplayMetrics& Metrics() const { return metrics_; }

    // From the panels.
    void OnPanelOpened(NativePanel& panel);
    void OnPanelClosed(NativePanel& panel);
    void OnPanelGeometry(NativePanel& panel);
    void OnPanelRetitled(NativePanel& panel);
    void EnterCall() { ++callDepth_; }
    void LeaveCall();

private:
    PanelService() = default;
    void DestroyPanel(NativePanel* panel);
    bool Owns(const NativePanel* panel) const;
    // Takes in what the window system has sent, and shows what was drawn.
    void PollWindows();
    void PresentDrawn();

    static NativePanel* CreatePanel(const char* title, const PanelServices* services);
    static void Destroy(NativePanel* panel);
    static int32_t Open(NativePanel* panel, uint32_t flags);
    static void Handle(NativePanel* panel, uint32_t flags);
    static void Draw(NativePanel* panel, PanelDrawMode mode);
    static void Close(NativePanel* panel);
    static void Get(NativePanel* panel, PanelTag tag, void* destination);
    static void Set(NativePanel* panel, PanelTag tag, const void* value);
    static NativeControl* AddControl(NativePanel* panel, const char* typeName,
                                     const NativeControlDescriptor* descriptor, const char* label);
    static const PanelServices kTable;
    static PanelService* active_;

    std::unique_ptr<PanelFont> font_;
    std::unique_ptr<GLOffscreen> gl_;
    std::unique_ptr<X11Windows> windows_;
    std::function<void(NativeWindow*)> windowDestroyed_;
    DisplayMetrics metrics_{kScreenWidth, kScreenHeight, 0};
    std::vector<std::unique_ptr<NativePanel>> panels_;
    std::vector<NativePanel*> openOrder_;  // open panels, the active one last
    int callDepth_ = 0;                    // entry points running that may call back
    bool stateChanged_ = false;            // a panel opened or closed since the last wait
};
