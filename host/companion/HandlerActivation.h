#pragma once

#include <cstdint>

#include "platform/HostIds.h"

// The local record of a handler activation: the host asks the handler server for one
// instance on a scene item, passing the lines of the item's plug-in block.
struct HandlerActivation {
    HostItemId item;
    const char* const* lines;
    int32_t lineCount;
};

// A handler refuses an instance whose options it cannot read.
inline constexpr int32_t kActivateBadOptions = 3;
