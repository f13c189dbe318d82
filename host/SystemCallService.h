#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "host/HostClock.h"
#include "host/HostLog.h"
#include "host/SingleActive.h"
#include "host/TimerQueue.h"
#include "host/panels/PanelWaitSource.h"
#include "platform/SystemCalls.h"

// "System Calls": time, timers, the idle wait, beeps, debug output and opening documents,
// served on the host's clock. Beeps and debug output go to the host log; documents are
// opened by running the opener program (xdg-open by default) with the path as its argument.
class SystemCallService : public SingleActive<SystemCallService> {
public:
    // clock and log must outlive the service.
    SystemCallService(HostClock& clock, HostLog& log, std::string opener);
    ~SystemCallService();

    const SystemCalls* Table() const { return &kTable; }

    // Input for the host's event handling arrived: a waitMessage returns.
    void NotifyInput();
    const TimerQueue& Timers() const { return timers_; }
    // The panels' side of the wait (not owned; null: no panels). A wait then counts only the
    // timers of the window the plug-in's loop pumps, and wakes on the panels' input.
    void SetPanels(PanelWaitSource* panels) { panels_ = panels; }
    // A scripted run: every wait runs `wait` instead (empty: waits sleep again).
    void SetScriptedWait(std::function<void()> wait) { scriptedWait_ = std::move(wait); }
    // The window is gone: its timers and their pending ticks go with it.
    void DropWindow(NativeWindow* window) { timers_.KillWindow(window); }

private:
    void WaitForMessage();
    int32_t OpenDocument(const char* path);
    void ReapChildren();

    static uint64_t Milliseconds();
    static uint32_t SetTimer(NativeWindow* window, uint32_t id, uint32_t intervalMs);
    static int32_t KillTimer(NativeWindow* window, uint32_t id);
    static int32_t PeekTimerMessage(NativeWindow* window, TimerMessage* message);
    static void WaitMessage();
    static void MessageBeep(uint32_t type);
    static void OutputDebugString(const char* text);
    static int32_t ShellOpen(const char* path);

    static constexpr SystemCalls kTable{Milliseconds, SetTimer,    KillTimer,         PeekTimerMessage,
                                        WaitMessage,  MessageBeep, OutputDebugString, ShellOpen};

    HostClock& clock_;
    HostLog& log_;
    std::string opener_;
    TimerQueue timers_;
    int wakeFd_;
    std::vector<pid_t> children_;
    PanelWaitSource* panels_ = nullptr;
    std::function<void()> scriptedWait_;
};
