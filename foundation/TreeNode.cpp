/*
 * Implements the sibling-chain edits once, as templates over the node type, and both tree classes
 * forward to them. A node stores no link to its previous or last sibling, so finding either walks
 * the chain from a known node. Every insertion unlinks the incoming node first, then sets its
 * parent and chain links. The two trees differ in destruction: one deletes its children, the other
 * only clears their links.
 */
#include "foundation/TreeNode.h"

#include <cassert>

// The link algorithms, shared by the owning and the non-owning tree.
template <class Node>
struct TreeChain {
    static Node* LastOf(Node* node) {
        while (node && node->nextSibling_) node = node->nextSibling_;
        return node;
    }

    // Null means either no parent or already the first child; InsertBefore has a parent, so there
    // it means the new node becomes the first child.
    static Node* PreviousOf(const Node* node) {
        if (node->parent_ == nullptr) return nullptr;
        Node* previous = nullptr;
        for (Node* at = node->parent_->firstChild_; at && at != node; at = at->nextSibling_) previous = at;
        return previous;
    }

    static void Unlink(Node* node) {
        if (Node* parent = node->parent_) {
            if (parent->firstChild_ == node) parent->firstChild_ = node->nextSibling_;
            else if (Node* previous = PreviousOf(node)) previous->nextSibling_ = node->nextSibling_;
        }
        // firstChild_ is left alone, so a moved node takes its subtree along.
        node->parent_ = nullptr;
        node->nextSibling_ = nullptr;
    }

    static void AppendChild(Node* parent, Node* child) {
        // Must come before the search for the last child: a child that is already last would be
        // linked to itself.
        Unlink(child);
        child->parent_ = parent;
        if (Node* last = LastOf(parent->firstChild_)) last->nextSibling_ = child;
        else parent->firstChild_ = child;
    }

    static void PrependChild(Node* parent, Node* child) {
        Unlink(child);
        child->parent_ = parent;
        child->nextSibling_ = parent->firstChild_;
        parent->firstChild_ = child;
    }

    static void InsertBefore(Node* self, Node* node) {
        assert(self->parent_ != nullptr);
        Unlink(node);
        // Searched after unlinking, since node may itself stand just before self. In A, B, C,
        // moving B before C must find A.
        Node* previous = PreviousOf(self);
        node->parent_ = self->parent_;
        node->nextSibling_ = self;
        if (previous) previous->nextSibling_ = node;
        else self->parent_->firstChild_ = node;
    }

    static void AppendSibling(Node* self, Node* node) {
        Unlink(node);
        Node* last = LastOf(self);
        node->parent_ = self->parent_;
        last->nextSibling_ = node;
    }

    // Children of a destroyed link are left without a parent, never pointing at it.
    static void OrphanChildren(Node* parent) {
        for (Node* child = parent->firstChild_; child;) {
            // Saved first, because the child's own link is cleared below.
            Node* following = child->nextSibling_;
            child->parent_ = nullptr;
            child->nextSibling_ = nullptr;
            child = following;
        }
        parent->firstChild_ = nullptr;
    }
};

using NodeChain = TreeChain<TreeNode>;
using LinkChain = TreeChain<TreeLink>;

// Detaching first keeps the parent's chain from leading to this node while its subtree is
// destroyed.
TreeNode::~TreeNode() {
    NodeChain::Unlink(this);
    while (firstChild_) delete firstChild_;  // each child unlinks itself
}

void TreeNode::AppendChild(TreeNode* child) { NodeChain::AppendChild(this, child); }
void TreeNode::PrependChild(TreeNode* child) { NodeChain::PrependChild(this, child); }
void TreeNode::InsertBefore(TreeNode* node) { NodeChain::InsertBefore(this, node); }
void TreeNode::AppendSibling(TreeNode* node) { NodeChain::AppendSibling(this, node); }
void TreeNode::Detach() { NodeChain::Unlink(this); }
TreeNode* TreeNode::LastChild() const { return NodeChain::LastOf(firstChild_); }
TreeNode* TreeNode::PreviousSibling() const { return NodeChain::PreviousOf(this); }
TreeNode* TreeNode::LastSibling() { return NodeChain::LastOf(this); }

// Derived parts are already gone here, so an overriding Detach does not run.
TreeLink::~TreeLink() {
    LinkChain::Unlink(this);
    LinkChain::OrphanChildren(this);
}

void TreeLink::AppendChild(TreeLink* child) { LinkChain::AppendChild(this, child); }
void TreeLink::Detach() { LinkChain::Unlink(this); }
void TreeLink::PrependChild(TreeLink* child) { LinkChain::PrependChild(this, child); }
void TreeLink::InsertBefore(TreeLink* node) { LinkChain::InsertBefore(this, node); }
void TreeLink::AppendSibling(TreeLink* node) { LinkChain::AppendSibling(this, node); }
TreeLink* TreeLink::LastChild() const { return LinkChain::LastOf(firstChild_); }
TreeLink* TreeLink::PreviousSibling() const { return LinkChain::PreviousOf(this); }
TreeLink* TreeLink::LastSibling() { return LinkChain::LastOf(this); }
