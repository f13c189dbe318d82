#pragma once

#include <cstdint>
#include <vector>

#include "ui/Control.h"

// An owner that keeps every notification reaching it, in order, and handles them all.
class NotificationRecorder : public Control {
public:
    struct Entry {
        const MessageNode* sender;
        MessageId code;
        bool operator==(const Entry&) const = default;
    };

    NotificationRecorder() : Control(nullptr) {}

    int32_t Handle(const Message& message) override;

    // The codes in the order they arrived, from any sender or from one.
    std::vector<MessageId> Codes() const;
    std::vector<MessageId> CodesFrom(const MessageNode* sender) const;

    std::vector<Entry> received;
};
