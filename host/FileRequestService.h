#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/SingleActive.h"
#include "platform/FileRequest.h"

// "File Request": answered from a queue filled by the command line or a test, one answer
// per request in order; with no answer left the request is cancelled.
class FileRequestService : public SingleActive<FileRequestService> {
public:
    // What the plug-in asked.
    struct Request {
        std::string title;
        std::string pattern;
        std::string folder;
        std::string offered;  // what the result buffer held on entry
    };

    FileRequestService() = default;

    // A path to answer with, or nullopt to cancel that request.
    void QueueAnswer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
    size_t PendingAnswers() const { return answers_.size(); }

    const FileRequest* Table() const { return &kTable; }
    const std::vector<Request>& Requests() const { return requests_; }

private:
    int32_t Answer(const char* title, char* fileName, const char* folder, char* result, int32_t length);
    static int32_t RequestFile(const char* title, char* fileName, const char* folder, char* result, int32_t length);

    static constexpr FileRequest kTable{RequestFile};

    std::deque<std::optional<std::string>> answers_;
    std::vector<Request> requests_;
};
