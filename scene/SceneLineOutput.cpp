/*
 * Collects finished lines in memory and passes them to the file system in large pieces. Close must
 * be called to keep the last lines, because the destructor closes the file without flushing.
 */
#include "scene/SceneLineOutput.h"

namespace {

constexpr size_t kBufferSize = 1 << 16;

}  // namespace

SceneLineOutput::SceneLineOutput(SceneFileSystem& files, int file, LineEnds ends) : files_(files), file_(file) {
    if (!ends.cr && !ends.lf) ends = {true, true};
    if (ends.cr) end_ += '\r';
    if (ends.lf) end_ += '\n';
    buffer_.reserve(kBufferSize);
}

SceneLineOutput::~SceneLineOutput() {
    if (file_ >= 0) files_.Close(file_);
}

bool SceneLineOutput::WriteLine(std::string_view text) {
    if (failed_) return false;
    buffer_.append(text);
    buffer_ += end_;
    ++lineNumber_;
    return buffer_.size() < kBufferSize || Flush();
}

bool SceneLineOutput::Flush() {
    size_t done = 0;
    while (!failed_ && done < buffer_.size()) {
        // A short write only advances done, and the next pass sends the remainder.
        const int64_t count = files_.Write(file_, buffer_.data() + done, buffer_.size() - done);
        // A write that takes nothing would loop for ever; treat it as the failure it is.
        if (count <= 0) failed_ = true;
        else done += static_cast<size_t>(count);
    }
    buffer_.clear();
    return !failed_;
}

bool SceneLineOutput::Close() {
    if (file_ < 0) return false;
    // A failed flush skips the sync, but the descriptor is still closed; setting it to -1 then
    // stops the destructor closing it again.
    bool ok = Flush() && files_.Sync(file_);
    if (!files_.Close(file_)) ok = false;
    file_ = -1;
    return ok;
}
