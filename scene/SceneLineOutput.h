#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scene/SceneFileSystem.h"
#include "scene/SceneText.h"

// Writes lines with one kind of line end to a file of a SceneFileSystem, through a buffer.
// A failed write is sticky: later lines are dropped and Close reports the failure.
class SceneLineOutput {
public:
    // ends: CR, LF or both after every line; neither set means CR LF.
    SceneLineOutput(SceneFileSystem& files, int file, LineEnds ends);
    // Closes the file (without syncing) when Close was not called.
    ~SceneLineOutput();
    SceneLineOutput(const SceneLineOutput&) = delete;
    SceneLineOutput& operator=(const SceneLineOutput&) = delete;

    // The text and the line end; false once anything failed.
    bool WriteLine(std::string_view text);
    // Writes what is buffered, syncs the file to the disk and closes it; false when any
    // write, the sync or the close failed.
    bool Close();

    uint32_t LineNumber() const { return lineNumber_; }

private:
    bool Flush();

    SceneFileSystem& files_;
    int file_;
    std::string end_;
    std::string buffer_;
    uint32_t lineNumber_ = 0;
    bool failed_ = false;
};
