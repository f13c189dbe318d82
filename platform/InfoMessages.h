#pragma once

// "Info Messages": one-shot messages to the user; nothing is read back. Each takes two
// lines of text; the second may be null or empty.
struct InfoMessages {
    static constexpr const char* kName = "Info Messages";

    void (*info)(const char* line1, const char* line2);     // 1
    void (*error)(const char* line1, const char* line2);    // 2
    void (*warning)(const char* line1, const char* line2);  // 3
};
