#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/String.h"

// Result codes of every stream operation.
constexpr int kStreamOk = 0;
constexpr int kStreamEndOfFile = -1;
constexpr int kStreamEndOfBlock = -2;      // a "}" was read and the depth lowered
constexpr int kStreamNotWritable = -3;     // a write call on a stream opened for reading
constexpr int kStreamIoError = -4;         // the file could not be opened, written, flushed or closed
constexpr int kStreamSyntaxError = -6;     // "{" expected, "}" with no block open, a malformed value
constexpr int kStreamWrongChunk = -7;      // the chunk keyword is not the one expected
constexpr int kStreamVersionTooNew = -8;   // the chunk's version is above the one supported

enum class StreamMode { kRead, kWrite };

// The text reader and writer through which the whole project file passes. It knows no
// item: it offers chunk lines (a keyword and a version), keyword lines (a key and a value),
// tab-indented blocks between "{" and "}" lines, and the skipping of whatever a reader does
// not understand, so that files with unknown keywords and nested blocks still read.
//
// Writing: every line ends in CR LF, written as bytes (the file is opened in binary mode),
// so files are the same on every platform. Reading accepts LF, CR, CR LF and LF CR as line
// ends, and lines and tokens of any length.
//
// A write failure (a full disk) is sticky: every later write call and Close return
// kStreamIoError.
class ProjectFileStream {
public:
    // Attaches to a file that the caller opened (binary) and closes after Close.
    ProjectFileStream(std::FILE* stream, StreamMode mode);
    // Opens the file itself ("rb" or "wb") and closes it in Close. Without a file every
    // operation returns kStreamIoError.
    ProjectFileStream(const char* path, StreamMode mode);
    // Closes as Close does, dropping its result.
    ~ProjectFileStream();
    ProjectFileStream(const ProjectFileStream&) = delete;
    ProjectFileStream& operator=(const ProjectFileStream&) = delete;

    bool IsOpen() const { return stream_ != nullptr; }
    // Closes every open block, flushes a writer, closes a file the stream opened itself and
    // detaches. Returns kStreamOk or kStreamIoError when any write, the flush or the close
    // failed.
    int Close();
    // Calls EndBlock while blocks are open and the end of the file was not met; writing
    // this puts out the "}" lines of every open block, reading skips to the end of each.
    // Returns the last EndBlock result (kStreamOk when no block was open).
    int CloseAllBlocks();

    // Writing; every call returns kStreamOk or kStreamIoError. Line ends inside a key's
    // value or a line's text are written as blanks, so a value cannot break the file into
    // extra lines. Keys and keywords hold no blanks or line ends.
    // In reading mode the three write calls return kStreamNotWritable, while BeginChunk,
    // BeginBlock and EndBlock read.

    // Writes "keyword version" and a line end; the depth goes back to 0.
    int BeginChunk(const char* keyword, uint32_t version);
    // Writes depth tabs, the key, a blank, the value and a line end.
    int WriteKeyValue(const char* key, const char* value);
    // Writes depth tabs, the key and a blank; the caller ends the line with WriteLine or
    // WriteColor.
    int WriteKey(const char* key);
    // Writes the word and a blank on the line that WriteKey opened.
    int WriteWord(const char* word);
    // Writes the text and a line end, without indentation.
    int WriteLine(const char* text);
    // Writes depth tabs and "{", then opens a block one tab deeper.
    int BeginBlock();
    // Closes the block and writes its "}" line; kStreamSyntaxError with no block open.
    int EndBlock();

    // Reading. BeginChunk(keyword, supportedVersion): reads the first keyword, which must
    // equal keyword exactly (kStreamWrongChunk), and the version after it (Version());
    // kStreamVersionTooNew when the version, taken as unsigned, is above supportedVersion.
    // BeginBlock: the next line must be "{" (else kStreamSyntaxError, the line consumed).
    // EndBlock: skips the rest of the current block, nested blocks included, and returns
    // kStreamEndOfBlock at its "}" (kStreamSyntaxError when no block is open).

    // Reads the first token of the next line into keyword and Token(). An unknown nested
    // block ("{" where a keyword was expected) is skipped whole and the keyword after it is
    // read instead. A "}" lowers the depth and returns kStreamEndOfBlock, or
    // kStreamSyntaxError when no block is open. The rest of a keyword's line is left for
    // the caller (ReadLine, SkipLine or the number readers).
    int NextKeyword(String& keyword);
    // Whether the next token starts with "{". Only the blanks and line ends before it are
    // consumed, so a reader can refuse a block that is not there without eating the line
    // that follows (which may close the enclosing block).
    bool AtBlockStart();
    // Reads the rest of the current line with leading and trailing spaces removed (tabs
    // stay). kStreamEndOfFile when nothing at all was left to read.
    int ReadLine(String& text);
    // Reads the rest of the current line and drops it.
    int SkipLine();

    // Read one blank-separated word of the current line (never past its end) as a number
    // or text. kStreamSyntaxError when the line has no more words or the word is not a
    // number of the type; kStreamEndOfFile at the end of the file. Numbers are read in the
    // C locale.
    int ReadInt(int32_t& value);
    int ReadUnsigned(uint32_t& value);
    int ReadDouble(double& value);
    int ReadWord(String& word);

    const String& Token() const { return token_; }
    uint32_t Version() const { return version_; }
    uint32_t Depth() const { return depth_; }
    StreamMode Mode() const { return mode_; }
    // Bytes read so far, for progress reports; 0 without a file.
    long ReadPosition() const;

private:
    int BeginChunkReading(const char* keyword, uint32_t supportedVersion);
    int BeginBlockReading();
    int SkipToBlockEnd();
    int SkipOpenedBlock();
    int ReadNumberWord(std::string& word);

    int Get();
    void Unget(int c);
    void ConsumeLineEnd(int first);
    bool ReadToken(std::string& token);
    bool ReadRawLine(std::string& line);
    int ReadWordOnLine(std::string& word);

    void Put(const char* text);
    void PutLineEnd();
    void PutIndent();
    void PutWithoutLineEnds(const char* text);
    int Flush();
    int WriteResult() const { return ioFailed_ ? kStreamIoError : kStreamOk; }

    String token_;
    uint32_t version_ = 0;
    uint32_t depth_ = 0;
    StreamMode mode_;
    std::FILE* stream_;
    bool ownsStream_ = false;
    bool ioFailed_ = false;
};

// Colours: the four bytes of a packed colour (red in the low byte, alpha in the high byte)
// in decimal inside round brackets, as "(1 2 3 255)", ending the line. WriteColor returns
// the write result (kStreamNotWritable on a reader).
int WriteColor(ProjectFileStream& stream, uint32_t colour);
// Reads the rest of the line as an opening bracket (any character), four integers and a
// closing bracket (not checked), and packs each value's low byte. Returns
// kStreamSyntaxError, leaving colour untouched, when four integers are not there.
int ReadColor(ProjectFileStream& stream, uint32_t& colour);

// Removes every leading and every trailing double quote; names and paths are written
// inside double quotes and read back through this.
void StripQuotes(String& text);
