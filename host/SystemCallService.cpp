#include "host/SystemCallService.h"

#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cstdint>

extern char** environ;

namespace {

// What a successful open answers; anything above kShellOpenFailed would do.
constexpr int32_t kShellOpened = 42;
constexpr int32_t kShellNoOpener = 31;

void Drain(int fd) {
    uint64_t count = 0;
    while (read(fd, &count, sizeof count) > 0) {
    }
}

}  // namespace

SystemCallService::SystemCallService(HostClock& clock, HostLog& log, std::string opener)
    : clock_(clock), log_(log), opener_(std::move(opener)), wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    assert(wakeFd_ >= 0 && "the host cannot run without its wake-up descriptor");
}

SystemCallService::~SystemCallService() {
    ReapChildren();
    close(wakeFd_);
}

void SystemCallService::NotifyInput() {
    uint64_t one = 1;
    // A full counter already wakes the waiter, so a failed write loses nothing.
    [[maybe_unused]] ssize_t written = write(wakeFd_, &one, sizeof one);
}

void SystemCallService::WaitForMessage() {
    if (scriptedWait_) {
        scriptedWait_();
        return;
    }
    if (panels_ && panels_->PrepareWait()) return;
    // Only the pumped window's ticks can be served by the loop that waits; another window's
    // due tick would wake it for nothing, again and again.
    NativeWindow* pumped = panels_ ? panels_->PumpedWindow() : nullptr;
    if (!timers_.AnyDue(clock_.Now(), pumped))
        clock_.WaitUntil(timers_.NextDue(pumped), wakeFd_, panels_ ? panels_->WaitDescriptor() : -1);
    Drain(wakeFd_);
}

int32_t SystemCallService::OpenDocument(const char* path) {
    ReapChildren();
    if (path == nullptr || access(path, R_OK) != 0) return kShellFileNotFound;
    // An argument vector, never a shell command line: the path is passed on as it is.
    char* argv[] = {opener_.data(), const_cast<char*>(path), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, opener_.c_str(), nullptr, nullptr, argv, environ) != 0) return kShellNoOpener;
    children_.push_back(child);
    return kShellOpened;
}

void SystemCallService::ReapChildren() {
    std::erase_if(children_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

uint64_t SystemCallService::Milliseconds() { return Active() ? Active()->clock_.Now() : 0; }

uint32_t SystemCallService::SetTimer(NativeWindow* window, uint32_t id, uint32_t intervalMs) {
    if (Active() == nullptr || id == 0) return 0;
    Active()->timers_.Set(window, id, intervalMs, Active()->clock_.Now());
    return id;
}

int32_t SystemCallService::KillTimer(NativeWindow* window, uint32_t id) {
    return Active() && Active()->timers_.Kill(window, id) ? 1 : 0;
}

int32_t SystemCallService::PeekTimerMessage(NativeWindow* window, TimerMessage* message) {
    if (Active() == nullptr || message == nullptr) return 0;
    std::optional<TimerQueue::Tick> tick = Active()->timers_.TakeDue(window, Active()->clock_.Now());
    if (!tick) return 0;
    *message = {tick->window, tick->id};
    return 1;
}

void SystemCallService::WaitMessage() {
    if (Active()) Active()->WaitForMessage();
}

void SystemCallService::MessageBeep(uint32_t type) {
    if (Active()) Active()->log_.Write("beep " + std::to_string(type) + "\n");
}

void SystemCallService::OutputDebugString(const char* text) {
    if (Active() && text) Active()->log_.Write(text);
}

int32_t SystemCallService::ShellOpen(const char* path) { return Active() ? Active()->OpenDocument(path) : 0; }
