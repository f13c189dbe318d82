/*
 * Shows and records messages that arrive through static functions, which pass them to the active
 * service. With no active service a message is dropped.
 */
#include "host/InfoMessageService.h"

namespace {

const char* KindLabel(InfoMessageService::Kind kind) {
    switch (kind) {
    case InfoMessageService::Kind::Info: return "Info";
    case InfoMessageService::Kind::Error: return "Error";
    case InfoMessageService::Kind::Warning: return "Warning";
    }
    return "";
}

}  // namespace

// A null line counts as empty, and an empty second line is not printed. The message is recorded
// even without a stream, and last, because the move empties the strings that the printing reads.
void InfoMessageService::Show(Kind kind, const char* line1, const char* line2) {
    Message message{kind, line1 ? line1 : "", line2 ? line2 : ""};
    if (stream_ != nullptr) {
        std::fprintf(stream_, "%s: %s\n", KindLabel(kind), message.line1.c_str());
        if (!message.line2.empty()) std::fprintf(stream_, "  %s\n", message.line2.c_str());
        std::fflush(stream_);
    }
    messages_.push_back(std::move(message));
}

void InfoMessageService::ShowInfo(const char* line1, const char* line2) {
    if (Active()) Active()->Show(Kind::Info, line1, line2);
}

void InfoMessageService::ShowError(const char* line1, const char* line2) {
    if (Active()) Active()->Show(Kind::Error, line1, line2);
}

void InfoMessageService::ShowWarning(const char* line1, const char* line2) {
    if (Active()) Active()->Show(Kind::Warning, line1, line2);
}
