#pragma once

#include <cstdint>

// "ZDCreateServices": the table the plug-in's Global server hands to the companion
// playback plug-in, which may call it at any time after it got it.
struct CreateServices {
    static constexpr const char* kName = "ZDCreateServices";

    // 1: the plug-in's version text; static.
    const char* (*versionText)();
    // 2: does nothing.
    void (*noOp)();
    // 3: moves the project to a frame; -1 when refused (on a render node), else 0.
    int32_t (*goToFrame)(int32_t frame);
};
