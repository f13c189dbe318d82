#pragma once

#include <cstdint>

#include "platform/GlobalLookup.h"
#include "ui/Control.h"

// Which of the host's own buttons the panel shows when it opens.
enum class PanelButtons { OkAndCancel, OkOnly };

// The top-level control: one window of the host's panel service in which the toolkit paints
// everything itself. The host's panel events arrive through callbacks and become messages
// to the panel and its controls; RunModal is the toolkit's own loop that shows the panel
// until it closes. The panel's rectangle always has its origin at 0, 0.
class Panel : public Control {
public:
    // Keeps the lookup when one is given (else the one kept before) and fetches the host's
    // services. Without the panel service the user is told, and the panel has no host panel:
    // it draws nothing and Open refuses. The panel starts hidden; it takes the keyboard
    // focus and the mouse capture away from whoever had them, and gives the focus back when
    // its modal run ends.
    explicit Panel(GlobalLookup lookup = nullptr);
    // Destroys the children, then the host panel.
    ~Panel() override;

    int32_t Dispatch(const Message& message) override;
    int32_t Handle(const Message& message) override;
    // Reads the host's position and size. A window at x <= 1 (y <= 2) reports its right
    // (bottom) edge at x + width - 1 (y + height - 1).
    Rect GetRect() override;
    // Writes the size back to the host at the position last read; see GetRect for the edges.
    void SetRect(const Rect& rect) override;
    // Enter closes the panel with the host's result, Escape closes it with result 0.
    bool OnKeyDown(int32_t key) override;
    // Redraws the whole panel through the host at once.
    void RequestRedraw() override;

    // The panel service's version.
    int32_t Version() const;
    void SetTitle(const char* title);
    // Through SetRect; the host position is not changed by it.
    void MoveBy(int32_t dx, int32_t dy);
    // The next SetRect places the window at host position (1, 2).
    void ResetPosition();
    // The host draws its own parts of the panel.
    void RenderHost();
    void SetButtons(PanelButtons buttons) { buttons_ = buttons; }

    // MsgPanelOK and MsgPanelCancel: the run ended with a non-zero result, or with 0.
    virtual void OnOK() {}
    virtual void OnCancel() {}
    // MsgPanelActivated: while shown, the capture is released and everything repainted.
    virtual void OnActivate();
    // MsgPanelOpened: the first focusable control takes the focus.
    virtual void OnOpened();

    // Shows the panel: the host's answer, non-zero when shown; -1 without a host panel.
    int32_t Open();
    int32_t OpenWithFlags(uint32_t flags);
    void Close();
    void HandleHostEvents(uint32_t flags);
    void DestroyHostPanel();
    // Serves the timer ticks of the panel's window one at a time, letting the host handle
    // its events after each.
    void PumpTimers();
    // Opens the panel and runs the modal loop until it closes: timer ticks first, then the
    // host's events, then the posted messages one at a time, then a wait for the next
    // event. Returns the result (0 after Escape, else the host's), or -1 when the panel
    // could not be opened.
    int32_t RunModal();

private:
    void ReportMissingService();
    void InstallCallbacks();
    void AddAreaControl();
    int32_t ClosedResult() const;
    void RestoreFocus();
    void SetTag(PanelTag tag, const void* value);

    static void OnHostOpen(NativePanel* panel, void* userData);
    static void OnHostActivate(NativePanel* panel, void* userData);
    static void OnHostDraw(NativePanel* panel, void* userData, PanelDrawMode mode);
    static void OnHostClose(NativePanel* panel, void* userData);
    static void OnHostKey(NativePanel* panel, void* userData, int32_t key);
    static void OnHostKeyUp(NativePanel* panel, void* userData, int32_t key);
    static void OnHostMouseMove(NativePanel* panel, void* userData, int32_t flags, int32_t x, int32_t y);
    static void OnHostMouseButton(NativePanel* panel, void* userData, int32_t flags, int32_t x, int32_t y);
    static int32_t OnAreaDraw(NativeControl* area, void* userData, ControlDrawMode mode);
    static int32_t OnAreaEvent(NativeControl* area, void* userData);

    PanelButtons buttons_ = PanelButtons::OkAndCancel;
    int32_t hostX_ = 0;
    int32_t hostY_ = 0;
    // The focus control from before the panel took the keyboard.
    ControlRef focusBefore_;

    // Whether the last close by key was Escape; module-wide, as nested loops read it.
    static inline bool escapeClosed_ = false;
};
