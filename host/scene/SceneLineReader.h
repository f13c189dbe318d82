#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Walks the lines of a scene text and keeps the first error, worded with the file's name and
// the line it concerns ("scene.lws:12: ..."). A line ends at CR, LF, CR LF or LF CR. Lines
// are counted from 1. The text must outlive the reader.
class SceneLineReader {
public:
    SceneLineReader(std::string_view text, std::string fileName);

    // Moves to the next line; false at the end of the text.
    bool Advance();
    // Moves to the next line that holds more than blanks; false at the end of the text.
    bool AdvanceToContent();
    // True when a line with content follows; the reader does not move.
    bool ContentFollows() const;
    // The first word of the next line with content, empty when none follows.
    std::string_view PeekKeyword() const;

    std::string_view Line() const { return line_; }
    // The current line's first word and the rest after it, blanks trimmed.
    std::string_view Keyword() const;
    std::string_view Rest() const;
    uint32_t LineNumber() const { return lineNumber_; }

    // Records "<file>:<line>: <problem>" unless an error is already kept; returns false so
    // that callers can write `return reader.Fail(...)`.
    bool Fail(const std::string& problem) { return FailAt(lineNumber_, problem); }
    bool FailAt(uint32_t line, const std::string& problem);
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Parsing of the current line's values; each fails with a message naming what was
    // expected. Numbers must be finite.
    bool ParseInteger(std::string_view token, int64_t& out);
    bool ParseNumber(std::string_view token, double& out);
    // Exactly count numbers separated by blanks, into out.
    bool ParseNumbers(std::string_view text, size_t count, std::vector<double>& out);

    // The current line opens a "{" block: moves to the line that closes it, passing over
    // nested blocks; fails when the text ends first.
    bool SkipBlock();

    // Splits off the first blank-separated word of text; text keeps the rest, trimmed.
    static std::string_view TakeWord(std::string_view& text);
    static std::string_view Trim(std::string_view text);

private:
    size_t LineEndAfter(size_t start, size_t& next) const;

    std::string_view text_;
    std::string fileName_;
    size_t next_ = 0;
    std::string_view line_;
    uint32_t lineNumber_ = 0;
    std::string error_;
};
