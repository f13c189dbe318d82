#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/panels/PanelButtonStrip.h"
#include "host/panels/PanelControl.h"
#include "host/panels/PanelEvent.h"
#include "host/panels/PanelImage.h"
#include "platform/PanelServices.h"

class GLOffscreen;
class PanelFont;
class PanelService;

// The window a panel lives in, as the plug-in's timers name it.
struct NativeWindow {
    NativePanel* panel;
};

// How a panel was closed, and so what its Result tag reads.
enum class PanelResult : int32_t { Cancelled = 0, Confirmed = 1 };

// One host panel: a framebuffer of its size while it is open, its native controls, its
// callbacks and its queue of input events. Drawing on a closed panel does nothing. A panel
// destroyed from inside one of its callbacks lives on, inert, until that call returns.
struct NativePanel {
public:
    NativePanel(PanelService& service, std::string title);
    ~NativePanel();
    NativePanel(const NativePanel&) = delete;
    NativePanel& operator=(const NativePanel&) = delete;

    // The operations of the panel service.
    int32_t Open(uint32_t flags);
    void Handle();
    void Draw(PanelDrawMode mode);
    void Close(PanelResult result);
    void Get(PanelTag tag, void* destination) const;
    void Set(PanelTag tag, const void* value);
    NativeControl* AddControl(const char* typeName, const NativeControlDescriptor* descriptor, const char* label);

    bool IsOpen() const { return open_; }
    const std::string& Title() const { return title_; }
    int32_t X() const { return x_; }
    int32_t Y() const { return y_; }
    int32_t Width() const { return width_; }
    NativeWindow* Window() { return &window_; }
    uint32_t OpenFlags() const { return flags_; }
    int32_t ResultValue() const { return static_cast<int32_t>(result_); }

    // What the drawing functions draw into: null while the panel is closed.
    PanelImage* Canvas() { return open_ && !doomed_ ? &canvas_ : nullptr; }
    const PanelImage& Pixels() const { return canvas_; }
    // The drawing area with the host's button strip below it, as the window shows it.
    PanelImage WindowImage() const;
    // Something was drawn since the window last showed the panel.
    void MarkDrawn() { drawn_ = true; }
    bool TakeDrawn();

    void QueueEvent(const PanelEvent& event);
    bool HasEvents() const { return !events_.empty(); }

    int32_t LastMouseX() const { return mouseX_; }
    int32_t LastMouseY() const { return mouseY_; }
    const PanelFont& Font() const;
    GLOffscreen* GL() const;
    PanelService& Service() const { return service_; }

    // Destroyed while one of its callbacks runs: it closes without callbacks and waits.
    void Doom();
    bool IsDoomed() const { return doomed_; }

private:
    void Dispatch(const PanelEvent& event);
    void DispatchPress(const PanelEvent& event);
    void DispatchRelease(const PanelEvent& event);
    void DispatchMove(const PanelEvent& event);
    void DispatchKey(PanelKeyCallback callback, const PanelEvent& event);
    PanelControl* ControlAt(int32_t x, int32_t y) const;
    bool InStrip(int32_t y) const;
    void Callback(PanelCallback callback);
    void CallMouse(PanelMouseCallback callback, int32_t flags, const PanelEvent& event);
    void DrawControls();
    void SetGeometry(PanelTag tag, int32_t value);
    void SetTitle(const char* title);

    PanelService& service_;
    NativeWindow window_{this};
    std::string title_;
    int32_t x_ = 100;
    int32_t y_ = 100;
    int32_t width_ = 400;
    int32_t height_ = 300;
    bool open_ = false;
    bool doomed_ = false;
    bool drawn_ = false;
    uint32_t flags_ = 0;
    PanelResult result_ = PanelResult::Cancelled;
    PanelImage canvas_;
    PanelButtonStrip strip_;
    std::vector<std::unique_ptr<PanelControl>> controls_;  // in the order added, last on top
    PanelControl* capture_ = nullptr;                      // the control that took the last press
    std::deque<PanelEvent> events_;
    int32_t qualifiers_ = 0;
    int32_t buttons_ = 0;  // the mouse buttons the panel believes held
    int32_t mouseX_ = 0;
    int32_t mouseY_ = 0;

    void* userData_ = nullptr;
    PanelDrawCallback drawCallback_ = nullptr;
    PanelCallback activateCallback_ = nullptr;
    PanelCallback openCallback_ = nullptr;
    PanelCallback closeCallback_ = nullptr;
    PanelKeyCallback keyCallback_ = nullptr;
    PanelKeyCallback keyUpCallback_ = nullptr;
    PanelMouseCallback buttonCallback_ = nullptr;
    PanelMouseCallback moveCallback_ = nullptr;
};

// Held by every entry point that may call back into the plug-in: a panel destroyed while
// any such call runs is freed when the outermost one returns.
class PanelCallScope {
public:
    explicit PanelCallScope(NativePanel& panel);
    ~PanelCallScope();
    PanelCallScope(const PanelCallScope&) = delete;
    PanelCallScope& operator=(const PanelCallScope&) = delete;

private:
    PanelService& service_;
};
