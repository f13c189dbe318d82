#pragma once

#include "host/Host.h"

// Options for a stand-in host that tests drive: a virtual clock, so that nothing waits on
// real time, and no message or log output.
inline HostOptions QuietHost() {
    HostOptions options;
    options.clock = ClockKind::Virtual;
    options.messageStream = nullptr;
    options.logStream = nullptr;
    return options;
}
