#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Which line ends a text uses: CR, LF or both (CR LF, or a mix).
struct LineEnds {
    bool cr = false;
    bool lf = false;
};

// The bytes of a scene file, handed out line by line. LF, CR, LF CR and CR LF each end a
// line (a pair counts once); a last line without an end is a line too. Lines may be of any
// length and keep every byte but their end. Lines are counted from 1 in the order read.
class SceneText {
public:
    explicit SceneText(std::string bytes) : bytes_(std::move(bytes)) {}

    // The next line, valid as long as this text; false at the end of the text.
    bool ReadLine(std::string_view& line);

    // Number of the line ReadLine gave last; 0 before the first.
    uint32_t LineNumber() const { return lineNumber_; }
    // Bytes consumed so far, for progress reports.
    size_t Position() const { return next_; }
    size_t Size() const { return bytes_.size(); }
    // The line ends met by ReadLine so far.
    LineEnds EndsRead() const { return endsRead_; }
    // The line ends of the whole text, read or not.
    LineEnds EndsInText() const;

private:
    std::string bytes_;
    size_t next_ = 0;
    uint32_t lineNumber_ = 0;
    LineEnds endsRead_;
};
