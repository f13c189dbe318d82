/*
 * Checks the posted-message queue and the parent-child tree of MessageNode. RecordingNode objects
 * write each delivery into a Log shared with the test, so a single vector shows the order across
 * several nodes. A test posts or sends, drains the queue with DispatchPostedMessages, then
 * compares the log or the returned counts. The queue belongs to no node or fixture, so the fixture
 * empties it before and after each test to keep records from reaching the next one.
 */
#include "ui/MessageNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Records every message it handles as "name:id" and answers with a fixed count; an
// optional reaction runs inside the delivery.
class RecordingNode : public MessageNode {
public:
    // The log is held by reference and must outlive the node; answer is what Handle returns to
    // whoever sent the message.
    RecordingNode(std::string name, Log& log, MessageNode* parent = nullptr, int32_t answer = 1)
        : MessageNode(parent), name_(std::move(name)), log_(log), answer_(answer) {}

    // The entry is written before the reaction runs, so anything the reaction causes is logged
    // after its cause.
    int32_t Handle(const Message& message) override {
        log_.push_back(name_ + ":" + std::to_string(message.id));
        if (reaction) reaction(message);
        return answer_;
    }
    // Posts through the inherited PostReplacing with a message that carries only an id; the node
    // itself is the target.
    int32_t PostReplaceable(MessageId id) { return PostReplacing({id}); }

    std::function<void(const Message&)> reaction;

private:
    std::string name_;
    Log& log_;
    int32_t answer_;
};

class MessageNodeTest : public ::testing::Test {
protected:
    void SetUp() override { ClearPostedMessages(); }
    void TearDown() override { ClearPostedMessages(); }

    Log log;
};

TEST_F(MessageNodeTest, PostedMessagesArriveOldestFirst) {
    RecordingNode node("n", log);
    MessageNode::Post(&node, {1});
    MessageNode::Post(&node, {2});
    MessageNode::Post(&node, {3});

    // The result is the number of records still waiting: three posted, one delivered, two left.
    EXPECT_EQ(DispatchPostedMessages(PostedDelivery::One), 2);
    EXPECT_EQ(log, (Log{"n:1"}));
    EXPECT_EQ(DispatchPostedMessages(PostedDelivery::All), 0);
    EXPECT_EQ(log, (Log{"n:1", "n:2", "n:3"}));
}

TEST_F(MessageNodeTest, MessagePostedDuringDeliveryComesAfterThoseQueuedBefore) {
    RecordingNode node("n", log);
    node.reaction = [&](const Message& message) {
        // Only id 1 posts again. If 9 did so too, the dispatch of All would never run out of
        // records.
        if (message.id == 1) MessageNode::Post(&node, {9});
    };
    MessageNode::Post(&node, {1});
    MessageNode::Post(&node, {2});

    EXPECT_EQ(DispatchPostedMessages(PostedDelivery::All), 0);
    EXPECT_EQ(log, (Log{"n:1", "n:2", "n:9"}));
}

TEST_F(MessageNodeTest, CancelMatchesWithZeroAsWildcard) {
    RecordingNode a("a", log);
    RecordingNode b("b", log);
    MessageNode::Post(&a, {280});  // the oldest record
    MessageNode::Post(&a, {266, 7});
    MessageNode::Post(&b, {280});
    MessageNode::Post(&a, {266, 8});
    MessageNode::Post(&a, {280, 0, 5});

    // With data left at zero this matches on target and id alone, so it takes both 280 records of
    // a, the one carrying 5 included. The 280 aimed at b stays because its target differs.
    MessageNode::CancelPosted(&a, {280});
    // Here data is 8, so the 266 record carrying 7 survives.
    MessageNode::CancelPosted(&a, {266, 8});

    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(log, (Log{"a:266", "b:280"}));
}

TEST_F(MessageNodeTest, PostRefusesANullTarget) {
    EXPECT_EQ(MessageNode::Post(nullptr, {1}), 0);
    // The count of dropped records is 0, which shows that the refused post queued nothing.
    EXPECT_EQ(ClearPostedMessages(), 0);
    EXPECT_EQ(MessageNode::Send(nullptr, {1}), 0);
}

TEST_F(MessageNodeTest, ClearDropsEverythingUndelivered) {
    RecordingNode node("n", log);
    MessageNode::Post(&node, {1});
    MessageNode::Post(&node, {2});
    EXPECT_EQ(ClearPostedMessages(), 2);
    EXPECT_EQ(DispatchPostedMessages(PostedDelivery::All), 0);
    EXPECT_TRUE(log.empty());
}

// A destroyed node must receive nothing, and nobody may be handed a notification that names
// it as the sender.
TEST_F(MessageNodeTest, DestroyedNodeLeavesNoRecordAimedAtItOrSentInItsName) {
    RecordingNode owner("owner", log);
    auto doomed = std::make_unique<RecordingNode>("doomed", log);
    RecordingNode other("other", log);
    MessageNode::Post(doomed.get(), {1});
    MessageNode::Post(&owner, Notification(doomed.get(), 1109));
    MessageNode::Post(&owner, Notification(&other, 1109));
    MessageNode::Post(doomed.get(), {2});
    // The pointer dangles by the time this is delivered, which does no harm here because the
    // recorder reads only the id.
    MessageNode::Post(&owner, {3, PointerArg(doomed.get())});  // not a notification: kept

    doomed.reset();
    DispatchPostedMessages(PostedDelivery::All);
    // Five records were posted. The two aimed at doomed and the notification it sent are gone; 265
    // is the id of the notification from other.
    EXPECT_EQ(log, (Log{"owner:265", "owner:3"}));
}

TEST_F(MessageNodeTest, DestroyingAParentDropsTheRecordsOfItsChildren) {
    auto parent = std::make_unique<RecordingNode>("parent", log);
    auto* child = new RecordingNode("child", log, parent.get());
    MessageNode::Post(child, {1});
    // The child goes with its parent, so the test never deletes it, and the raw pointer must not
    // be used after this.
    parent.reset();
    EXPECT_EQ(ClearPostedMessages(), 0);
}

TEST_F(MessageNodeTest, BroadcastSumsEveryChildAndSendToChildrenStopsAtTheFirstThatReacts) {
    RecordingNode parent("parent", log);
    new RecordingNode("ignores", log, &parent, 0);
    new RecordingNode("reacts", log, &parent, 2);
    new RecordingNode("last", log, &parent, 3);

    // The answers add up: 0 + 2 + 3 = 5.
    EXPECT_EQ(parent.Broadcast({1}), 5);
    EXPECT_EQ(log, (Log{"ignores:1", "reacts:1", "last:1"}));
    log.clear();
    // An answer of 0 passes the message on; the 2 ends the walk and becomes the result, so the
    // last child hears nothing.
    EXPECT_EQ(parent.SendToChildren({2}), 2);
    EXPECT_EQ(log, (Log{"ignores:2", "reacts:2"}));

    RecordingNode leaf("leaf", log);
    EXPECT_EQ(leaf.Broadcast({1}), 0);
    EXPECT_EQ(leaf.SendToChildren({1}), 0);
}

TEST_F(MessageNodeTest, SetParentAppendsAsTheLastChild) {
    RecordingNode a("a", log);
    RecordingNode b("b", log);
    auto* first = new RecordingNode("first", log, &a);
    auto* second = new RecordingNode("second", log, &a);

    first->SetParent(&a);  // already there: stays first
    EXPECT_EQ(a.FirstChildNode(), first);
    first->SetParent(&b);
    EXPECT_EQ(a.FirstChildNode(), second);
    EXPECT_EQ(first->ParentNode(), &b);
    // Coming back counts as a new arrival: first now follows second instead of regaining its old
    // place.
    first->SetParent(&a);
    EXPECT_EQ(second->NextSiblingNode(), first);
}

// The replaceable record is found through the node's own link, so the link must follow the
// record through every way it can leave the queue.
TEST_F(MessageNodeTest, ReplaceableRecordIsOnlyEverQueuedOnceAndMovesToTheNewestEnd) {
    RecordingNode node("n", log);
    RecordingNode other("other", log);
    node.PostReplaceable(280);
    MessageNode::Post(&other, {1});
    // The record queued ahead of other's message is replaced by one behind it, so 280 arrives once
    // and last.
    node.PostReplaceable(280);
    node.PostReplaceable(280);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(log, (Log{"other:1", "n:280"}));

    const std::vector<std::function<void()>> removals = {
        [] { DispatchPostedMessages(PostedDelivery::All); },
        [&] { MessageNode::CancelPosted(&node, {280}); },
        [] { ClearPostedMessages(); },
    };
    for (size_t i = 0; i < removals.size(); ++i) {
        node.PostReplaceable(280);
        removals[i]();
        // The removal by dispatch delivers the record and so logs it; clearing leaves only what
        // the next two posts produce.
        log.clear();
        node.PostReplaceable(280);
        node.PostReplaceable(280);
        EXPECT_EQ(DispatchPostedMessages(PostedDelivery::All), 0) << "removal " << i;
        EXPECT_EQ(log, (Log{"n:280"})) << "removal " << i;
    }
}

}  // namespace
