#pragma once

// Three small polymorphic bases: the owning tree node, the non-owning tree link, and the
// root of classes that need only a virtual destructor.
//
// Children form a singly linked sibling chain from the parent's first child; every node of
// a chain has the same parent. Linking a node that is still linked elsewhere detaches it
// from its old place first, so a node is never in two chains.

template <class Node>
struct TreeChain;

// An owning node: destroying it detaches it and destroys its whole subtree, depth first,
// children in sibling order.
class TreeNode {
public:
    TreeNode() = default;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    virtual ~TreeNode();

    void AppendChild(TreeNode* child);
    void PrependChild(TreeNode* child);
    // Links node as the sibling just before this node; this node must have a parent.
    void InsertBefore(TreeNode* node);
    // Links node after the last sibling of this node's chain.
    void AppendSibling(TreeNode* node);
    // Unlinks this node from its parent; it keeps its own children.
    void Detach();

    TreeNode* Parent() const { return parent_; }
    TreeNode* FirstChild() const { return firstChild_; }
    TreeNode* NextSibling() const { return nextSibling_; }
    TreeNode* LastChild() const;
    TreeNode* PreviousSibling() const;
    TreeNode* LastSibling();

private:
    friend struct TreeChain<TreeNode>;
    TreeNode* parent_ = nullptr;
    TreeNode* firstChild_ = nullptr;
    TreeNode* nextSibling_ = nullptr;
};

// The same links without ownership, for a class that takes part in a second tree.
// AppendChild and Detach are virtual so that a derived class can keep another structure in
// step. Destroying a link detaches it from its parent and its children from it; the
// children themselves are not destroyed.
class TreeLink {
public:
    TreeLink() = default;
    TreeLink(const TreeLink&) = delete;
    TreeLink& operator=(const TreeLink&) = delete;
    virtual ~TreeLink();

    virtual void AppendChild(TreeLink* child);
    virtual void Detach();
    void PrependChild(TreeLink* child);
    void InsertBefore(TreeLink* node);
    void AppendSibling(TreeLink* node);

    TreeLink* Parent() const { return parent_; }
    TreeLink* FirstChild() const { return firstChild_; }
    TreeLink* NextSibling() const { return nextSibling_; }
    TreeLink* LastChild() const;
    TreeLink* PreviousSibling() const;
    TreeLink* LastSibling();

private:
    friend struct TreeChain<TreeLink>;
    TreeLink* parent_ = nullptr;
    TreeLink* firstChild_ = nullptr;
    TreeLink* nextSibling_ = nullptr;
};

class BaseObject {
public:
    virtual ~BaseObject() = default;
};
