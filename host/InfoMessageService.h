#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "host/SingleActive.h"
#include "platform/InfoMessages.h"

// "Info Messages": each message is printed to the terminal and kept for tests.
class InfoMessageService : public SingleActive<InfoMessageService> {
public:
    enum class Kind { Info, Error, Warning };
    struct Message {
        Kind kind;
        std::string line1;
        std::string line2;
    };

    // Prints to `stream` (not owned; null prints nothing).
    explicit InfoMessageService(std::FILE* stream) : stream_(stream) {}

    const InfoMessages* Table() const { return &kTable; }
    const std::vector<Message>& Messages() const { return messages_; }

private:
    void Show(Kind kind, const char* line1, const char* line2);
    static void ShowInfo(const char* line1, const char* line2);
    static void ShowError(const char* line1, const char* line2);
    static void ShowWarning(const char* line1, const char* line2);

    static constexpr InfoMessages kTable{ShowInfo, ShowError, ShowWarning};

    std::FILE* stream_;
    std::vector<Message> messages_;
};
