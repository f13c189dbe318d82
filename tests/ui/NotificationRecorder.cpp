/*
 * Turns each notification into an entry of sender and code and answers 1, while other messages go
 * on to Control::Handle. The queries read the entries back in arrival order.
 */
#include "NotificationRecorder.h"

int32_t NotificationRecorder::Handle(const Message& message) {
    if (message.id != MsgNotify) return Control::Handle(message);
    received.push_back({NotificationSender(message), static_cast<MessageId>(message.data)});
    return 1;
}

std::vector<MessageId> NotificationRecorder::Codes() const {
    std::vector<MessageId> codes;
    for (const Entry& entry : received) codes.push_back(entry.code);
    return codes;
}

std::vector<MessageId> NotificationRecorder::CodesFrom(const MessageNode* sender) const {
    std::vector<MessageId> codes;
    for (const Entry& entry : received)
        if (entry.sender == sender) codes.push_back(entry.code);
    return codes;
}
