/*
 * Cuts a text held in memory into lines by moving one read position forward, noting the kinds of
 * line end it passes. EndsInText searches the whole text instead and leaves that position alone.
 */
#include "scene/SceneText.h"

bool SceneText::ReadLine(std::string_view& line) {
    if (next_ >= bytes_.size()) return false;
    const size_t start = next_;
    const size_t end = bytes_.find_first_of("\r\n", start);
    if (end == std::string::npos) {
        line = std::string_view(bytes_).substr(start);
        next_ = bytes_.size();
    } else {
        line = std::string_view(bytes_).substr(start, end - start);
        const char first = bytes_[end];
        next_ = end + 1;
        (first == '\r' ? endsRead_.cr : endsRead_.lf) = true;
        // The other end byte right after completes a pair: CR LF or LF CR.
        if (next_ < bytes_.size() && (bytes_[next_] == '\r' || bytes_[next_] == '\n') && bytes_[next_] != first) {
            (bytes_[next_] == '\r' ? endsRead_.cr : endsRead_.lf) = true;
            // Only two different end bytes make a pair: "A\r\n\r\nB" gives "A", an empty line and
            // "B", and "\n\n" ends two lines.
            ++next_;
        }
    }
    ++lineNumber_;
    return true;
}

LineEnds SceneText::EndsInText() const {
    return {bytes_.find('\r') != std::string::npos, bytes_.find('\n') != std::string::npos};
}
