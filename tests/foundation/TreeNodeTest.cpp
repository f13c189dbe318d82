/*
 * Builds small trees of tagged nodes and reads them back as strings, so that a whole child order
 * is compared at once, as in "abc". Node writes its tag to a shared string when it is destroyed,
 * which makes the order and the number of destructions visible. Link does without that record and
 * serves the test of TreeLink alone, with links that live on the stack. Where a tree holds nodes
 * made with new, destroying the parent is what frees them, so a node taken out of its tree has to
 * be deleted by the test.
 */
#include "foundation/TreeNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the order in which nodes are destroyed.
struct Node : TreeNode {
    // A null log switches recording off. Otherwise the string must outlive the node, because the
    // destructor appends to it.
    Node(char tag, std::string* log) : tag(tag), log(log) {}
    ~Node() override {
        if (log) *log += tag;
    }
    char tag;
    std::string* log;
};

// Walks from the first child along the sibling links and checks each parent link on the way. The
// cast holds only while every child is a Node.
std::string Children(const TreeNode& parent) {
    std::string tags;
    for (TreeNode* child = parent.FirstChild(); child; child = child->NextSibling()) {
        EXPECT_EQ(child->Parent(), &parent);
        tags += static_cast<Node*>(child)->tag;
    }
    return tags;
}

struct Link : TreeLink {
    explicit Link(char t) : tag(t) {}
    char tag;
};

}  // namespace

TEST(TreeNode, LinksChildrenInEveryPosition) {
    Node parent('p', nullptr);
    auto* a = new Node('a', nullptr);
    auto* b = new Node('b', nullptr);
    auto* c = new Node('c', nullptr);
    parent.AppendChild(a);
    parent.AppendChild(b);
    parent.AppendChild(c);
    EXPECT_EQ(Children(parent), "abc");
    EXPECT_EQ(parent.LastChild(), c);
    EXPECT_EQ(b->PreviousSibling(), a);
    EXPECT_EQ(a->PreviousSibling(), nullptr);
    EXPECT_EQ(a->LastSibling(), c);

    parent.PrependChild(new Node('d', nullptr));
    b->InsertBefore(new Node('e', nullptr));
    // From "abc", prepending d gives "dabc", and e before b gives "daebc".
    EXPECT_EQ(Children(parent), "daebc");
    parent.FirstChild()->InsertBefore(new Node('g', nullptr));  // before the first child
    EXPECT_EQ(Children(parent), "gdaebc");
    // Deleting an attached node must also unlink it: the parent's first child becomes d again.
    delete parent.FirstChild();
    // Called on a, which stands in the middle, yet f lands at the end of the chain.
    a->AppendSibling(new Node('f', nullptr));
    EXPECT_EQ(Children(parent), "daebcf");
}

TEST(TreeNode, DetachKeepsTheChainIntact) {
    Node parent('p', nullptr);
    // Stack nodes may be children here because each is detached before the parent goes; a parent
    // destroys the children it still holds.
    Node a('a', nullptr), b('b', nullptr), c('c', nullptr);
    parent.AppendChild(&a);
    parent.AppendChild(&b);
    parent.AppendChild(&c);
    b.Detach();  // from the middle: its neighbours close up, it keeps no sibling
    EXPECT_EQ(Children(parent), "ac");
    EXPECT_EQ(b.Parent(), nullptr);
    EXPECT_EQ(b.NextSibling(), nullptr);
    // Gives "abc" again, so that the next two steps remove the first child and then the last.
    c.InsertBefore(&b);
    a.Detach();
    EXPECT_EQ(Children(parent), "bc");
    c.Detach();
    EXPECT_EQ(Children(parent), "b");
    EXPECT_EQ(b.NextSibling(), nullptr);
    EXPECT_EQ(c.Parent(), nullptr);
    b.Detach();
    EXPECT_EQ(parent.FirstChild(), nullptr);
    a.Detach();  // no parent: nothing to do
}

TEST(TreeNode, DestructionDestroysTheSubtreeDepthFirstOnce) {
    std::string log;
    auto* root = new Node('r', &log);
    auto* a = new Node('a', &log);
    root->AppendChild(a);
    a->AppendChild(new Node('x', &log));
    a->AppendChild(new Node('y', &log));
    root->AppendChild(new Node('b', &log));
    auto* survivor = new Node('s', &log);
    root->AppendChild(survivor);
    survivor->Detach();

    // Each node logs in its own destructor, before the base part destroys its children.
    delete root;
    // The root logs r, then its child a logs itself before x and y, and b follows. The detached s
    // is missing because the root no longer reaches it.
    EXPECT_EQ(log, "raxyb");
    delete survivor;
    EXPECT_EQ(log, "raxybs");
}

TEST(TreeNode, RelinkingANodeMovesItInsteadOfSharingIt) {
    std::string log;
    {
        // The parents log nothing, so the log counts the children alone.
        Node first('1', nullptr), second('2', nullptr);
        auto* child = new Node('c', &log);
        first.AppendChild(child);
        // The child is still linked under first. Were it left there too, both parents would
        // destroy it.
        second.AppendChild(child);
        EXPECT_EQ(Children(first), "");
        EXPECT_EQ(Children(second), "c");
        first.AppendChild(new Node('d', &log));
        second.PrependChild(first.FirstChild());
        EXPECT_EQ(Children(second), "dc");
    }
    EXPECT_EQ(log.size(), 2u);  // each destroyed exactly once
}

TEST(TreeLink, DestroyingALinkUnlinksItFromBothSides) {
    Link parent('p');
    Link a('a');
    Link grandchild('g');
    {
        // The inner scope destroys b while it has a parent, a previous sibling and a child, so
        // links in each direction have to be cleared.
        Link b('b');
        parent.AppendChild(&a);
        parent.AppendChild(&b);
        b.AppendChild(&grandchild);
    }
    EXPECT_EQ(parent.FirstChild(), &a);
    EXPECT_EQ(a.NextSibling(), nullptr);
    EXPECT_EQ(grandchild.Parent(), nullptr);
    a.Detach();
    EXPECT_EQ(parent.FirstChild(), nullptr);
}
