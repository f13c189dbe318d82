#pragma once

#include <cstdint>
#include <optional>

// The host's time and its one blocking wait. The real clock reads the monotonic system clock
// and sleeps in poll(); the virtual clock, for tests, jumps straight to the deadline, so a
// test runs timers at full speed and never sleeps.
class HostClock {
public:
    virtual ~HostClock() = default;

    // Milliseconds since the clock was made.
    virtual uint64_t Now() const = 0;
    // Blocks until `deadline` (none: for ever) or until `wakeFd` or `inputFd` becomes
    // readable, whichever comes first; an inputFd below 0 is not watched. Returns at once
    // when the deadline has passed.
    virtual void WaitUntil(std::optional<uint64_t> deadline, int wakeFd, int inputFd) = 0;
};

class RealClock : public HostClock {
public:
    RealClock();
    uint64_t Now() const override;
    void WaitUntil(std::optional<uint64_t> deadline, int wakeFd, int inputFd) override;

private:
    uint64_t startNs_;
};

class VirtualClock : public HostClock {
public:
    uint64_t Now() const override { return now_; }
    // Time moves on to the deadline at once. A wait with nothing to wait for returns too (on
    // a real clock it would block for ever) and is counted as a stall.
    void WaitUntil(std::optional<uint64_t> deadline, int wakeFd, int inputFd) override;

    void Advance(uint64_t ms) { now_ += ms; }
    int Stalls() const { return stalls_; }

private:
    uint64_t now_ = 0;
    int stalls_ = 0;
};
