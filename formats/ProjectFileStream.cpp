#include "formats/ProjectFileStream.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// Spaces only: a tab at either end of a value is part of it.
std::string TrimSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The text's leading decimal number as atoi reads it (optional sign, then digits; 0 when
// there are none), saturated to the 32-bit range instead of overflowing.
int32_t LeadingNumber(const std::string& text) {
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{1} << 32);
    }
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

template <typename T>
bool ParseWhole(const std::string& word, T& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end;
}

}  // namespace

ProjectFileStream::ProjectFileStream(std::FILE* stream, StreamMode mode) : mode_(mode), stream_(stream) {}

ProjectFileStream::ProjectFileStream(const char* path, StreamMode mode)
    : mode_(mode), stream_(std::fopen(path, mode == StreamMode::kRead ? "rb" : "wb")), ownsStream_(true) {}

ProjectFileStream::~ProjectFileStream() { Close(); }

int ProjectFileStream::Close() {
    if (stream_ == nullptr) return kStreamIoError;
    CloseAllBlocks();
    if (mode_ == StreamMode::kWrite) Flush();
    if (std::ferror(stream_) != 0) ioFailed_ = true;
    if (ownsStream_ && std::fclose(stream_) != 0) ioFailed_ = true;
    stream_ = nullptr;
    return WriteResult();
}

int ProjectFileStream::CloseAllBlocks() {
    int code = kStreamOk;
    while (depth_ > 0 && code != kStreamEndOfFile) code = EndBlock();
    return code;
}

// ---- Writing ----

int ProjectFileStream::BeginChunk(const char* keyword, uint32_t version) {
    if (stream_ == nullptr) return kStreamIoError;
    if (mode_ == StreamMode::kRead) return BeginChunkReading(keyword, version);
    assert(std::strpbrk(keyword, " \t\r\n") == nullptr);
    Put(keyword);
    Put(" ");
    Put(std::to_string(version).c_str());
    PutLineEnd();
    depth_ = 0;
    version_ = version;
    token_ = "";
    return Flush();
}

int ProjectFileStream::WriteKeyValue(const char* key, const char* value) {
    const int code = WriteKey(key);
    if (code != kStreamOk) return code;
    return WriteLine(value);
}

int ProjectFileStream::WriteKey(const char* key) {
    if (stream_ == nullptr) return kStreamIoError;
    if (mode_ == StreamMode::kRead) return kStreamNotWritable;
    assert(std::strpbrk(key, " \t\r\n") == nullptr);
    PutIndent();
    Put(key);
    Put(" ");
    return WriteResult();
}

int ProjectFileStream::WriteWord(const char* word) {
    if (stream_ == nullptr) return kStreamIoError;
    if (mode_ == StreamMode::kRead) return kStreamNotWritable;
    assert(std::strpbrk(word, " \t\r\n") == nullptr);
    Put(word);
    Put(" ");
    return WriteResult();
}

int ProjectFileStream::WriteLine(const char* text) {
    if (stream_ == nullptr) return kStreamIoError;
    if (mode_ == StreamMode::kRead) return kStreamNotWritable;
    PutWithoutLineEnds(text);
    PutLineEnd();
    return Flush();
}

int ProjectFileStream::BeginBlock() {
    if (stream_ == nullptr) return kStreamIoError;
    if (mode_ == StreamMode::kRead) return BeginBlockReading();
    PutIndent();
    Put("{");
    PutLineEnd();
    ++depth_;
    return Flush();
}

int ProjectFileStream::EndBlock() {
    if (stream_ == nullptr) return kStreamIoError;
    if (mode_ == StreamMode::kRead) return SkipToBlockEnd();
    if (depth_ == 0) return kStreamSyntaxError;
    --depth_;
    PutIndent();
    Put("}");
    PutLineEnd();
    return WriteResult();
}

void ProjectFileStream::Put(const char* text) {
    const size_t length = std::strlen(text);
    if (ioFailed_ || length == 0) return;
    if (std::fwrite(text, 1, length, stream_) != length) ioFailed_ = true;
}

void ProjectFileStream::PutLineEnd() { Put("\r\n"); }

void ProjectFileStream::PutIndent() {
    const std::string tabs(depth_, '\t');
    Put(tabs.c_str());
}

// A line end inside a value would end its line early and turn the rest into lines of
// their own (a crafted name could inject keywords), so each becomes a blank.
void ProjectFileStream::PutWithoutLineEnds(const char* text) {
    std::string line(text);
    for (char& c : line) {
        if (IsLineEnd(static_cast<unsigned char>(c))) c = ' ';
    }
    Put(line.c_str());
}

int ProjectFileStream::Flush() {
    if (!ioFailed_ && (std::fflush(stream_) != 0 || std::ferror(stream_) != 0)) ioFailed_ = true;
    return WriteResult();
}

// ---- Reading ----

int ProjectFileStream::BeginChunkReading(const char* keyword, uint32_t supportedVersion) {
    version_ = 0;
    token_ = "";
    depth_ = 0;
    String read;
    const int code = NextKeyword(read);
    if (code != kStreamOk) return code;
    if (!read.Equals(keyword)) return kStreamWrongChunk;
    std::string rest;
    if (!ReadRawLine(rest)) return kStreamEndOfFile;
    version_ = static_cast<uint32_t>(LeadingNumber(TrimSpaces(rest)));
    return version_ > supportedVersion ? kStreamVersionTooNew : kStreamOk;
}

int ProjectFileStream::BeginBlockReading() {
    std::string token;
    if (!ReadToken(token)) return kStreamSyntaxError;
    std::string rest;
    ReadRawLine(rest);
    if (token != "{") return kStreamSyntaxError;
    ++depth_;
    return kStreamOk;
}

int ProjectFileStream::NextKeyword(String& keyword) {
    if (stream_ == nullptr) return kStreamIoError;
    assert(mode_ == StreamMode::kRead);
    std::string token, rest;
    for (;;) {
        if (!ReadToken(token)) {
            keyword = token_ = "";
            return kStreamEndOfFile;
        }
        if (token != "{") break;
        // An unknown nested block: skip it whole and read the keyword after it.
        ReadRawLine(rest);
        const int code = SkipOpenedBlock();
        if (code != kStreamOk) return code;
    }
    keyword = token_ = token.c_str();
    if (token != "}") return kStreamOk;
    ReadRawLine(rest);
    if (depth_ == 0) return kStreamSyntaxError;
    --depth_;
    return kStreamEndOfBlock;
}

bool ProjectFileStream::AtBlockStart() {
    if (stream_ == nullptr) return false;
    assert(mode_ == StreamMode::kRead);
    int c = Get();
    while (IsBlank(c) || IsLineEnd(c)) c = Get();
    Unget(c);
    return c == '{';
}

// Skips the lines of a block whose "{" line has just been read, nested blocks included,
// through its closing "}" line. A level counter in place of recursion, so that a file of
// deeply nested braces cannot exhaust the stack.
int ProjectFileStream::SkipOpenedBlock() {
    std::string token, rest;
    for (uint64_t level = 1; level > 0;) {
        if (!ReadToken(token)) return kStreamEndOfFile;
        ReadRawLine(rest);
        if (token == "{") ++level;
        if (token == "}") --level;
    }
    return kStreamOk;
}

int ProjectFileStream::SkipToBlockEnd() {
    String keyword;
    std::string rest;
    for (;;) {
        const int code = NextKeyword(keyword);
        if (code != kStreamOk) return code;
        ReadRawLine(rest);
    }
}

int ProjectFileStream::ReadLine(String& text) {
    if (stream_ == nullptr) return kStreamIoError;
    assert(mode_ == StreamMode::kRead);
    std::string line;
    if (!ReadRawLine(line)) {
        text = "";
        return kStreamEndOfFile;
    }
    text = TrimSpaces(line).c_str();
    return kStreamOk;
}

int ProjectFileStream::SkipLine() {
    if (stream_ == nullptr) return kStreamIoError;
    assert(mode_ == StreamMode::kRead);
    std::string line;
    return ReadRawLine(line) ? kStreamOk : kStreamEndOfFile;
}

int ProjectFileStream::ReadNumberWord(std::string& word) {
    if (stream_ == nullptr) return kStreamIoError;
    assert(mode_ == StreamMode::kRead);
    return ReadWordOnLine(word);
}

int ProjectFileStream::ReadInt(int32_t& value) {
    std::string word;
    const int code = ReadNumberWord(word);
    if (code != kStreamOk) return code;
    return ParseWhole(word, value) ? kStreamOk : kStreamSyntaxError;
}

int ProjectFileStream::ReadUnsigned(uint32_t& value) {
    std::string word;
    const int code = ReadNumberWord(word);
    if (code != kStreamOk) return code;
    return ParseWhole(word, value) ? kStreamOk : kStreamSyntaxError;
}

int ProjectFileStream::ReadDouble(double& value) {
    std::string word;
    const int code = ReadNumberWord(word);
    if (code != kStreamOk) return code;
    return ParseWhole(word, value) ? kStreamOk : kStreamSyntaxError;
}

int ProjectFileStream::ReadWord(String& word) {
    std::string text;
    const int code = ReadNumberWord(text);
    if (code == kStreamOk) word = text.c_str();
    return code;
}

long ProjectFileStream::ReadPosition() const {
    if (stream_ == nullptr) return 0;
    const long position = std::ftell(stream_);
    return position < 0 ? 0 : position;
}

int ProjectFileStream::Get() { return std::getc(stream_); }

void ProjectFileStream::Unget(int c) {
    if (c != EOF) std::ungetc(c, stream_);
}

// A line end is LF, CR, CR LF or LF CR; the second byte of a pair belongs to the first.
void ProjectFileStream::ConsumeLineEnd(int first) {
    const int next = Get();
    if ((first == '\r' && next == '\n') || (first == '\n' && next == '\r')) return;
    Unget(next);
}

// Skips blanks, tabs and line ends, then takes characters up to a blank or tab (consumed),
// a line end (left for the rest-of-line read) or the end of the file. False at the end of
// the file with no token. A token cut by the end of the file is still a token, so a last
// line without a line end is read like any other.
bool ProjectFileStream::ReadToken(std::string& token) {
    token.clear();
    int c = Get();
    while (IsBlank(c) || IsLineEnd(c)) c = Get();
    if (c == EOF) return false;
    while (c != EOF && !IsBlank(c)) {
        if (IsLineEnd(c)) {
            Unget(c);
            break;
        }
        token.push_back(static_cast<char>(c));
        c = Get();
    }
    return true;
}

// Takes characters up to a line end (consumed) or the end of the file. False when the file
// had ended before anything, not even a line end, could be read.
bool ProjectFileStream::ReadRawLine(std::string& line) {
    line.clear();
    int c = Get();
    if (c == EOF) return false;
    while (c != EOF && !IsLineEnd(c)) {
        line.push_back(static_cast<char>(c));
        c = Get();
    }
    if (c != EOF) ConsumeLineEnd(c);
    return true;
}

// Skips blanks and tabs, then takes characters up to a blank, tab, line end or the end of
// the file, leaving the character that ended the word unread.
int ProjectFileStream::ReadWordOnLine(std::string& word) {
    word.clear();
    int c = Get();
    while (IsBlank(c)) c = Get();
    if (c == EOF) return kStreamEndOfFile;
    while (c != EOF && !IsBlank(c) && !IsLineEnd(c)) {
        word.push_back(static_cast<char>(c));
        c = Get();
    }
    Unget(c);
    return word.empty() ? kStreamSyntaxError : kStreamOk;
}

// ---- Helpers beside the stream ----

int WriteColor(ProjectFileStream& stream, uint32_t colour) {
    const std::string text = "(" + std::to_string(colour & 0xff) + " " + std::to_string((colour >> 8) & 0xff) +
                             " " + std::to_string((colour >> 16) & 0xff) + " " +
                             std::to_string((colour >> 24) & 0xff) + ")";
    return stream.WriteLine(text.c_str());
}

namespace {

// An optional sign and decimal digits after blanks; out-of-range values keep their low
// bits, which is all a colour byte needs.
bool ScanColourValue(const char*& cursor, uint32_t& value) {
    while (IsBlank(static_cast<unsigned char>(*cursor))) ++cursor;
    const bool negative = *cursor == '-';
    if (*cursor == '-' || *cursor == '+') ++cursor;
    if (*cursor < '0' || *cursor > '9') return false;
    uint32_t magnitude = 0;
    for (; *cursor >= '0' && *cursor <= '9'; ++cursor) {
        magnitude = magnitude * 10 + static_cast<uint32_t>(*cursor - '0');
    }
    value = negative ? 0u - magnitude : magnitude;
    return true;
}

}  // namespace

int ReadColor(ProjectFileStream& stream, uint32_t& colour) {
    String line;
    const int code = stream.ReadLine(line);
    if (code != kStreamOk) return code;
    const char* cursor = line.Text();
    if (*cursor == '\0') return kStreamSyntaxError;
    ++cursor;  // the opening bracket, whatever character it is
    uint32_t packed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t value = 0;
        if (!ScanColourValue(cursor, value)) return kStreamSyntaxError;
        packed |= (value & 0xff) << shift;
    }
    colour = packed;
    return kStreamOk;
}

void StripQuotes(String& text) {
    const char* begin = text.Text();
    const char* end = begin + text.Length();
    while (begin < end && *begin == '"') ++begin;
    while (end > begin && end[-1] == '"') --end;
    text = String(std::string(begin, end).c_str());
}
