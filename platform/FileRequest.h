#pragma once

#include <cstdint>

// "File Request": the host's file requester.
struct FileRequest {
    static constexpr const char* kName = "File Request";

    // Asks the user for a file. fileName holds the pattern on entry ("*.env"); folder names
    // where to start. Returns non-zero when a file was chosen: result then holds its path and
    // fileName its name without folder, each cut to length - 1 bytes and terminated. Both
    // buffers must hold `length` bytes. Returns 0 when cancelled; the buffers are unchanged.
    int32_t (*request)(const char* title, char* fileName, const char* folder, char* result, int32_t length);
};
