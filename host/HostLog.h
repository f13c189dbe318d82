#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The stand-in's log of what the plug-in did that a user would hear or a developer would
// read (beeps, debug output). Every entry is kept for tests and written to a stream.
class HostLog {
public:
    // Writes to `stream` (not owned; null writes nothing).
    explicit HostLog(std::FILE* stream) : stream_(stream) {}

    void Write(const std::string& text);
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::FILE* stream_;
    std::vector<std::string> entries_;
};
