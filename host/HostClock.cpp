/*
 * Two ways to wait for a deadline or a readable descriptor. RealClock sleeps in poll() on the
 * monotonic clock, while VirtualClock only polls without blocking and then moves its own time
 * forward. Neither tells the caller why the wait ended, so the caller has to look at the time and
 * the descriptors itself.
 */
#include "host/HostClock.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

namespace {

uint64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

// poll() passes over entries whose descriptor is below 0.
bool IsReadable(int wakeFd, int inputFd) {
    pollfd entries[] = {{wakeFd, POLLIN, 0}, {inputFd, POLLIN, 0}};
    return poll(entries, 2, 0) > 0;
}

}  // namespace

RealClock::RealClock() : startNs_(MonotonicNs()) {}

uint64_t RealClock::Now() const { return (MonotonicNs() - startNs_) / 1000000u; }

void RealClock::WaitUntil(std::optional<uint64_t> deadline, int wakeFd, int inputFd) {
    for (;;) {
        int timeout = -1;
        if (deadline) {
            uint64_t now = Now();
            if (now >= *deadline) return;
            // The cap keeps the remaining milliseconds within the int that poll() takes.
            timeout = static_cast<int>(std::min<uint64_t>(*deadline - now, INT_MAX));
        }
        pollfd entries[] = {{wakeFd, POLLIN, 0}, {inputFd, POLLIN, 0}};
        int ready = poll(entries, 2, timeout);
        // A signal cuts the sleep short; sleep on for what is left.
        if (ready < 0 && errno == EINTR) continue;
        return;
    }
}

void VirtualClock::WaitUntil(std::optional<uint64_t> deadline, int wakeFd, int inputFd) {
    if (IsReadable(wakeFd, inputFd)) return;
    if (!deadline) {
        ++stalls_;
        return;
    }
    // Time never runs backwards here: at 500 with a deadline of 300 it stays 500.
    now_ = std::max(now_, *deadline);
}
