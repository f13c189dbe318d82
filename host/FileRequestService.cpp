/*
 * Answers file requests without a dialog: the static callback forwards to the active service,
 * which logs the request and takes the next queued answer. Zero means cancelled, one means both
 * buffers were filled.
 */
#include "host/FileRequestService.h"

#include <cstring>

namespace {

std::string NamePart(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int32_t FileRequestService::RequestFile(const char* title, char* fileName, const char* folder, char* result,
                                        int32_t length) {
    return Active() ? Active()->Answer(title, fileName, folder, result, length) : 0;
}

int32_t FileRequestService::Answer(const char* title, char* fileName, const char* folder, char* result,
                                   int32_t length) {
    // strnlen keeps the read within the buffer even when it holds no terminator.
    const std::string offered = result != nullptr && length > 0 ? std::string(result, strnlen(result, static_cast<size_t>(length))) : "";
    requests_.push_back({title ? title : "", fileName ? fileName : "", folder ? folder : "", offered});
    if (answers_.empty()) return 0;
    std::optional<std::string> answer = std::move(answers_.front());
    answers_.pop_front();
    // The answer has already left the queue, so a cancelled request uses one up too.
    if (!answer || fileName == nullptr || result == nullptr) return 0;
    // A path cut to fit would name another file: a too-small buffer cancels instead.
    std::string name = NamePart(*answer);
    // The terminator needs room: length 10 takes a path of at most 9 characters.
    if (length <= 0 || answer->size() >= static_cast<size_t>(length)) return 0;
    std::memcpy(result, answer->c_str(), answer->size() + 1);
    std::memcpy(fileName, name.c_str(), name.size() + 1);
    return 1;
}
