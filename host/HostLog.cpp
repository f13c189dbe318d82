/*
 * Keeps each entry in memory and echoes it unaltered to the stream, if there is one.
 */
#include "host/HostLog.h"

void HostLog::Write(const std::string& text) {
    entries_.push_back(text);
    if (stream_ == nullptr) return;
    std::fputs(text.c_str(), stream_);
    std::fflush(stream_);
}
