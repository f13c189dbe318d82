/*
 * Keeps the timers in an unsorted vector and scans it against a time the caller passes in; no
 * clock is read here. A pending tick is not stored anywhere: a timer is pending while its due time
 * is at or before `now`, and TakeDue serves it by moving that time forward.
 */
#include "host/TimerQueue.h"

#include <algorithm>

void TimerQueue::Set(NativeWindow* window, uint32_t id, uint32_t intervalMs, uint64_t now) {
    // With an interval of 0 a served timer would be due again at the same `now`, and a loop taking
    // ticks until none is left would never end.
    uint32_t interval = std::max<uint32_t>(intervalMs, 1);
    for (Timer& timer : timers_) {
        if (timer.window != window || timer.id != id) continue;
        timer.interval = interval;
        timer.due = now + interval;
        return;
    }
    timers_.push_back({window, id, interval, now + interval});
}

bool TimerQueue::Kill(NativeWindow* window, uint32_t id) {
    auto found = std::find_if(timers_.begin(), timers_.end(),
                              [&](const Timer& timer) { return timer.window == window && timer.id == id; });
    if (found == timers_.end()) return false;
    timers_.erase(found);
    return true;
}

std::optional<TimerQueue::Tick> TimerQueue::TakeDue(NativeWindow* window, uint64_t now) {
    Timer* first = nullptr;
    for (Timer& timer : timers_) {
        if (window != nullptr && timer.window != window) continue;
        if (timer.due > now) continue;
        if (first == nullptr || timer.due < first->due) first = &timer;
    }
    if (first == nullptr) return std::nullopt;
    // Counted from `now`, not from the missed due time: interval 10, due at 100 and served at 135,
    // gives 145, so the ticks for 110, 120 and 130 are dropped.
    first->due = now + first->interval;
    return Tick{first->window, first->id};
}

std::optional<uint64_t> TimerQueue::NextDue(NativeWindow* window) const {
    std::optional<uint64_t> next;
    for (const Timer& timer : timers_)
        if ((window == nullptr || timer.window == window) && (!next || timer.due < *next)) next = timer.due;
    return next;
}

bool TimerQueue::AnyDue(uint64_t now, NativeWindow* window) const {
    std::optional<uint64_t> next = NextDue(window);
    return next && *next <= now;
}

void TimerQueue::KillWindow(NativeWindow* window) {
    std::erase_if(timers_, [window](const Timer& timer) { return timer.window == window; });
}
