#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct NativeWindow;

// The windows' timers, Windows-style: a timer is a (window, identifier) pair with an interval,
// and it has at most one pending tick however long it went unserved. Serving the tick
// schedules the next one a full interval later.
class TimerQueue {
public:
    struct Tick {
        NativeWindow* window;
        uint32_t id;
    };

    // Starts or restarts a timer; the first tick is due one interval from `now`.
    void Set(NativeWindow* window, uint32_t id, uint32_t intervalMs, uint64_t now);
    // False when there is no such timer.
    bool Kill(NativeWindow* window, uint32_t id);
    // Removes the pending tick due first among the window's timers (every window's when
    // window is null), or nullopt when none is due at `now`.
    std::optional<Tick> TakeDue(NativeWindow* window, uint64_t now);
    // When the next tick of the window's timers (every window's when null) falls due,
    // possibly already past; nullopt without such timers.
    std::optional<uint64_t> NextDue(NativeWindow* window = nullptr) const;
    bool AnyDue(uint64_t now, NativeWindow* window = nullptr) const;
    // The window is gone: its timers go with it.
    void KillWindow(NativeWindow* window);
    size_t Count() const { return timers_.size(); }

private:
    struct Timer {
        NativeWindow* window;
        uint32_t id;
        uint32_t interval;
        uint64_t due;
    };

    std::vector<Timer> timers_;  // in the order they were set: ties go to the older timer
};
