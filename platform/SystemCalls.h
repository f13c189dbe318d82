#pragma once

#include <cstdint>

struct NativeWindow;  // PanelServices.h

// "System Calls": the operating-system calls the plug-in makes, served by the host so that
// the host owns time and events (tests run the plug-in on a virtual clock, and an idle
// wait blocks instead of spinning). Timers belong to a panel's window; their identifiers
// are the caller's.

// One removed timer tick.
struct TimerMessage {
    NativeWindow* window;
    uint32_t timerId;
};

// The shell's answer: above kShellOpenFailed the document is being opened.
inline constexpr int32_t kShellOpenFailed = 32;
inline constexpr int32_t kShellFileNotFound = 2;

struct SystemCalls {
    static constexpr const char* kName = "System Calls";

    // 1: milliseconds on the host's monotonic clock since the host started.
    uint64_t (*milliseconds)();
    // 2: starts, or restarts with a new interval, the timer `id` of `window`; it ticks every
    // interval (at least 1 ms). Returns id, or 0 when it cannot be made (id 0 is refused).
    uint32_t (*setTimer)(NativeWindow* window, uint32_t id, uint32_t intervalMs);
    // 3: stops the timer and drops its pending tick; non-zero when there was such a timer.
    int32_t (*killTimer)(NativeWindow* window, uint32_t id);
    // 4: removes one pending tick of the window's timers (any window when null), the one
    // due first; non-zero when one was removed into `message`. A timer has at most one
    // pending tick however long it went unserved.
    int32_t (*peekTimerMessage)(NativeWindow* window, TimerMessage* message);
    // 5: blocks until a timer tick is pending or input arrived since the last wait.
    void (*waitMessage)();
    // 6: an audible alert of a kind (0 default, 1 error).
    void (*messageBeep)(uint32_t type);
    // 7: a text for the developer's log, written as given (no line end added).
    void (*outputDebugString)(const char* text);
    // 8: opens a document (a file path) with the user's preferred program and returns at
    // once; a result above kShellOpenFailed means it is being opened.
    int32_t (*shellOpen)(const char* path);
};
