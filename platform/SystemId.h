#pragma once

#include <cstdint>

// "System ID": which kind of host this is.
struct SystemId {
    static constexpr const char* kName = "System ID";

    uint32_t value;
};

inline constexpr uint32_t kSystemKindMask = 0xF0000000u;
inline constexpr uint32_t kSystemRenderNode = 0x20000000u;

// A network render node shows no panels; questions answer no.
inline bool IsRenderNode(uint32_t systemId) { return (systemId & kSystemKindMask) == kSystemRenderNode; }
