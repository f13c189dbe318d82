/*
 * Cuts scene text into lines, words and numbers for the scene parser. Advance and AdvanceToContent
 * make the next line current; Keyword and Rest read that line without using it up, so they may be
 * called repeatedly. Parsing methods return false on bad input after recording a message, and the
 * first message is the one kept.
 */
#include "host/scene/SceneLineReader.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

// Line ends are not blanks here; LineEndAfter has already cut them off.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Tokens are quoted in messages, shortened so that a runaway line stays readable.
std::string Quoted(std::string_view token) {
    constexpr size_t kShown = 40;
    if (token.size() > kShown) return "'" + std::string(token.substr(0, kShown)) + "...'";
    return "'" + std::string(token) + "'";
}

}  // namespace

// Lines and words are views into text, so text must outlive the reader and what it returns.
SceneLineReader::SceneLineReader(std::string_view text, std::string fileName)
    : text_(text), fileName_(std::move(fileName)) {}

// The end of the line starting at start; next becomes the start of the following line.
size_t SceneLineReader::LineEndAfter(size_t start, size_t& next) const {
    size_t end = start;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
    next = end;
    if (next < text_.size()) {
        // A second end character belongs to the same line end only if it differs from the first.
        // "\r\n" thus counts once, while "\n\n" is two ends with an empty line between them.
        const char first = text_[next++];
        if (next < text_.size() && (text_[next] == '\r' || text_[next] == '\n') && text_[next] != first) ++next;
    }
    return end;
}

bool SceneLineReader::Advance() {
    // A line end at the very end of the text starts no further line. The cleared line makes
    // Keyword and Rest empty, and the line number stays at the last line.
    if (next_ >= text_.size()) {
        line_ = {};
        return false;
    }
    const size_t start = next_;
    const size_t end = LineEndAfter(start, next_);
    line_ = text_.substr(start, end - start);
    ++lineNumber_;
    return true;
}

bool SceneLineReader::AdvanceToContent() {
    while (Advance())
        if (!Trim(line_).empty()) return true;
    return false;
}

// Looks ahead with its own position and leaves the current line and line number alone. The result
// is empty only when no content is left, which ContentFollows relies on.
std::string_view SceneLineReader::PeekKeyword() const {
    size_t at = next_;
    while (at < text_.size()) {
        size_t following = 0;
        const size_t end = LineEndAfter(at, following);
        std::string_view line = Trim(text_.substr(at, end - at));
        if (!line.empty()) return TakeWord(line);
        at = following;
    }
    return {};
}

bool SceneLineReader::ContentFollows() const { return !PeekKeyword().empty(); }

std::string_view SceneLineReader::Keyword() const {
    // TakeWord shortens its argument, so it gets a copy.
    std::string_view line = line_;
    return TakeWord(line);
}

std::string_view SceneLineReader::Rest() const {
    std::string_view line = line_;
    TakeWord(line);
    return line;
}

bool SceneLineReader::FailAt(uint32_t line, const std::string& problem) {
    if (error_.empty()) error_ = fileName_ + ":" + std::to_string(line) + ": " + problem;
    return false;
}

bool SceneLineReader::ParseInteger(std::string_view token, int64_t& out) {
    const char* end = token.data() + token.size();
    const auto [stop, status] = std::from_chars(token.data(), end, out);
    // The token must be used up entirely: "12x", "+5", an empty token and a number beyond 64 bits
    // are all refused.
    if (token.empty() || status != std::errc() || stop != end)
        return Fail("expected a whole number, found " + Quoted(token));
    return true;
}

bool SceneLineReader::ParseNumber(std::string_view token, double& out) {
    const char* end = token.data() + token.size();
    const auto [stop, status] = std::from_chars(token.data(), end, out);
    // from_chars accepts "inf" and "nan", hence the test for a finite value.
    if (token.empty() || status != std::errc() || stop != end || !std::isfinite(out))
        return Fail("expected a number, found " + Quoted(token));
    return true;
}

bool SceneLineReader::ParseNumbers(std::string_view text, size_t count, std::vector<double>& out) {
    out.clear();
    for (std::string_view token = TakeWord(text); !token.empty(); token = TakeWord(text)) {
        double value = 0.0;
        if (!ParseNumber(token, value)) return false;
        out.push_back(value);
    }
    // A bad number is reported before a wrong count, since the count is known only after the last
    // token.
    if (out.size() != count)
        return Fail("expected " + std::to_string(count) + " numbers, found " + std::to_string(out.size()));
    return true;
}

bool SceneLineReader::SkipBlock() {
    const uint32_t openLine = lineNumber_;
    // The current line has already opened the block, so depth starts at 1. A nested "{" raises it
    // to 2, and the block ends at the "}" that brings it to 0, which stays the current line.
    for (int depth = 1; depth > 0;) {
        if (!AdvanceToContent()) return FailAt(openLine, "the block is not closed before the end of the file");
        const std::string_view keyword = Keyword();
        if (keyword.starts_with("{"))
            ++depth;
        else if (keyword == "}")
            --depth;
    }
    return true;
}

// From "  LoadObject  a b " this returns "LoadObject" and leaves "a b"; blank text gives an empty
// word.
std::string_view SceneLineReader::TakeWord(std::string_view& text) {
    text = Trim(text);
    size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const std::string_view word = text.substr(0, end);
    text = Trim(text.substr(end));
    return word;
}

std::string_view SceneLineReader::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}
