#pragma once

#include <cstdint>
#include <list>

#include "foundation/TreeNode.h"
#include "ui/Message.h"

class MessageNode;

// One message waiting in the posted queue.
struct PostedRecord {
    MessageNode* target;
    Message message;
    bool replaceable;  // the target's one replaceable record (MessageNode::PostReplacing)
};

// A node of the toolkit's trees (controls, panels, documents): it owns its children and
// talks to other nodes only through messages, delivered at once (Send, Broadcast,
// SendToChildren) or later through the one posted queue that the modal loop drains.
// Everything runs on one thread.
class MessageNode : public TreeNode {
public:
    explicit MessageNode(MessageNode* parent = nullptr);
    // Destroys the children, detaches the node and drops every queued record aimed at it or
    // notifying on its behalf.
    ~MessageNode() override;

    // Appends this node as the last child of parent; null detaches it.
    virtual void SetParent(MessageNode* parent);
    // The entry point of every delivery; the base calls Handle.
    virtual int32_t Dispatch(const Message& message);
    // The node's own reaction; the base reacts to nothing.
    virtual int32_t Handle(const Message& message);

    MessageNode* ParentNode() const { return static_cast<MessageNode*>(Parent()); }
    MessageNode* FirstChildNode() const { return static_cast<MessageNode*>(FirstChild()); }
    MessageNode* NextSiblingNode() const { return static_cast<MessageNode*>(NextSibling()); }

    // The target's Dispatch, now; 0 for a null target.
    static int32_t Send(MessageNode* target, const Message& message);
    // Sends to every direct child, first child first; the sum of their counts.
    int32_t Broadcast(const Message& message);
    // Sends to the direct children in order until one reacts; its count, or 0.
    int32_t SendToChildren(const Message& message);
    // Queues the message for the target, newest last in delivery order. Returns 1, or 0
    // (nothing queued) for a null target.
    static int32_t Post(MessageNode* target, const Message& message);
    // Drops every queued record for the target whose id, param and data equal the
    // pattern's, a pattern value of 0 matching anything. Returns 0.
    static int32_t CancelPosted(MessageNode* target, const Message& pattern);

protected:
    // Drops this node's replaceable record, if one is queued, and posts the message as the
    // new one, at the newest end: at most one such record per node, found without a scan
    // (used for the coalesced repaint).
    int32_t PostReplacing(const Message& message);

private:
    friend class PostedQueue;
    std::list<PostedRecord>::iterator replaceable_;
    bool hasReplaceable_ = false;
};

// The notification of MessageNode messages: MsgNotify with the sender and a code.
Message Notification(const MessageNode* sender, MessageId code);
// The sender that a MsgNotify carries.
inline MessageNode* NotificationSender(const Message& message) { return message.ParamAs<MessageNode>(); }
inline bool IsNotificationFrom(const Message& message, const MessageNode* sender) {
    return message.id == MsgNotify && NotificationSender(message) == sender;
}

enum class PostedDelivery { All, One };

// Delivers the oldest queued records: every one (including those posted meanwhile) or at
// most one. Each record leaves the queue before it is delivered. Returns the number of
// records still queued.
int32_t DispatchPostedMessages(PostedDelivery delivery);
// Drops every queued record undelivered; returns how many were queued.
int32_t ClearPostedMessages();
