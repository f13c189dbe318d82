#pragma once

#include <cstdint>

// Whether the project document is idle: outside its own change of the time, during which it
// moves every item itself. An item's Update re-evaluates its action at once only while the
// document is idle, so that a sheet edit shows without waiting for the next time change.
bool DocumentIdle();

// Marks the document busy for its lifetime; scopes nest.
class TimeChangeScope {
public:
    TimeChangeScope();
    ~TimeChangeScope();
    TimeChangeScope(const TimeChangeScope&) = delete;
    TimeChangeScope& operator=(const TimeChangeScope&) = delete;
};
