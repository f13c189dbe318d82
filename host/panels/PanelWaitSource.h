#pragma once

struct NativeWindow;

// What the host's idle wait asks of the panels. The wait of "System Calls" (waitMessage)
// calls PrepareWait first and returns at once when it answers true; otherwise it blocks
// until a timer of PumpedWindow falls due or WaitDescriptor becomes readable, never
// spinning. Input arrives from the window system (through the descriptor) or from a script
// (queued directly, so PrepareWait sees it).
class PanelWaitSource {
public:
    virtual ~PanelWaitSource() = default;

    // Shows what was drawn since the last wait and takes in the input that has arrived.
    // True when the wait must not block: input is queued for the active panel, or a panel
    // opened or closed since the last wait (the plug-in's loop has something to look at).
    virtual bool PrepareWait() = 0;
    // A descriptor that becomes readable when window-system input arrives; -1 without one.
    virtual int WaitDescriptor() const = 0;
    // The window whose timers can wake the wait: the active panel's, since the plug-in's
    // loop serves only the timers of the panel it runs. Null when no panel is open, and
    // then every timer counts.
    virtual NativeWindow* PumpedWindow() const = 0;
};
