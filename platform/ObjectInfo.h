#pragma once

#include "platform/HostIds.h"

// "LW Object Info": facts about object items.
struct ObjectInfo {
    static constexpr const char* kName = "LW Object Info";

    // 1: the object's file path, or null when the item is not an object loaded from a file.
    const char* (*fileName)(HostItemId object);
};
