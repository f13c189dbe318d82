#include "ui/MessageNode.h"

#include <utility>

// The module's one queue of posted messages: the newest record at the front, the oldest at
// the back. Removing a record never runs code of the toolkit's users, so no post can
// arrive while a removal loop runs.
class PostedQueue {
public:
    using Records = std::list<PostedRecord>;

    static Records& Get() {
        static Records records;
        return records;
    }

    static void Add(MessageNode* target, const Message& message, bool replaceable) {
        Records& records = Get();
        records.push_front({target, message, replaceable});
        if (!replaceable) return;
        target->replaceable_ = records.begin();
        target->hasReplaceable_ = true;
    }

    // Unlinks one record; the target forgets it when it was its replaceable one.
    static Records::iterator Erase(Records::iterator record) {
        if (record->replaceable) record->target->hasReplaceable_ = false;
        return Get().erase(record);
    }

    template <class Match>
    static void EraseIf(Match match) {
        Records& records = Get();
        for (auto record = records.begin(); record != records.end();)
            record = match(*record) ? Erase(record) : std::next(record);
    }

    static void EraseReplaceable(MessageNode* target) {
        if (target->hasReplaceable_) Erase(target->replaceable_);
    }
};

namespace {

bool Matches(MessageArg value, MessageArg pattern) { return pattern == 0 || value == pattern; }

}  // namespace

MessageNode::MessageNode(MessageNode* parent) { MessageNode::SetParent(parent); }

MessageNode::~MessageNode() {
    // The children go first, while this is still a MessageNode for them to detach from.
    while (FirstChild()) delete FirstChild();
    Detach();
    // A record that names this node as its sender would hand a dangling pointer to its
    // target, so it goes too.
    const MessageArg self = PointerArg(static_cast<const MessageNode*>(this));
    PostedQueue::EraseIf([&](const PostedRecord& record) {
        return record.target == this || (record.message.id == MsgNotify && record.message.param == self);
    });
}

void MessageNode::SetParent(MessageNode* parent) {
    if (parent == ParentNode()) return;
    Detach();
    if (parent) parent->AppendChild(this);
}

int32_t MessageNode::Dispatch(const Message& message) { return Handle(message); }

int32_t MessageNode::Handle(const Message&) { return 0; }

int32_t MessageNode::Send(MessageNode* target, const Message& message) {
    return target ? target->Dispatch(message) : 0;
}

int32_t MessageNode::Broadcast(const Message& message) {
    int32_t count = 0;
    // The next sibling is read after the delivery, so a child may add siblings after
    // itself; a child must not destroy itself or a sibling during a broadcast.
    for (MessageNode* child = FirstChildNode(); child; child = child->NextSiblingNode()) count += Send(child, message);
    return count;
}

int32_t MessageNode::SendToChildren(const Message& message) {
    for (MessageNode* child = FirstChildNode(); child; child = child->NextSiblingNode())
        if (int32_t count = Send(child, message)) return count;
    return 0;
}

int32_t MessageNode::Post(MessageNode* target, const Message& message) {
    if (target == nullptr) return 0;
    PostedQueue::Add(target, message, false);
    return 1;
}

int32_t MessageNode::CancelPosted(MessageNode* target, const Message& pattern) {
    PostedQueue::EraseIf([&](const PostedRecord& record) {
        return record.target == target && Matches(record.message.id, pattern.id) &&
               Matches(record.message.param, pattern.param) && Matches(record.message.data, pattern.data);
    });
    return 0;
}

int32_t MessageNode::PostReplacing(const Message& message) {
    PostedQueue::EraseReplaceable(this);
    PostedQueue::Add(this, message, true);
    return 1;
}

Message Notification(const MessageNode* sender, MessageId code) {
    return {MsgNotify, PointerArg(sender), static_cast<MessageArg>(code)};
}

int32_t DispatchPostedMessages(PostedDelivery delivery) {
    PostedQueue::Records& records = PostedQueue::Get();
    while (!records.empty()) {
        PostedRecord record = records.back();
        PostedQueue::Erase(std::prev(records.end()));
        MessageNode::Send(record.target, record.message);
        if (delivery == PostedDelivery::One) break;
    }
    return static_cast<int32_t>(records.size());
}

int32_t ClearPostedMessages() {
    PostedQueue::Records& records = PostedQueue::Get();
    const auto count = static_cast<int32_t>(records.size());
    while (!records.empty()) PostedQueue::Erase(records.begin());
    return count;
}
