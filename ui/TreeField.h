#pragma once

#include <cstdint>
#include <string>

#include "foundation/TreeNode.h"
#include "ui/Field.h"

class TreeGrid;

enum class TreeState { Collapsed, Expanded };

// A cell that is also a node of a second tree of fields: when it is expanded in a tree
// grid its children show as the rows below it, indented one level further. The tree does
// not own its children; whoever builds a tree of fields takes it apart and deletes it.
//
// The field draws an arrow when it has children, its label cut to fit with "...", and, in
// grid styles 2 and 4, dotted lines that join it to its parent and its siblings.
class TreeField : public Field {
public:
    explicit TreeField(Control* parent);
    // Collapses its rows and leaves the tree: its parent no longer lists it, and its
    // children are left without a parent.
    ~TreeField() override;

    void Draw() override;
    // In styles 2 and 4 only the label's box is highlighted.
    void DrawSelection() override;
    virtual void DrawExpandArrow(TreeState state);
    // The expanded mark alone; TreeGrid::Expand and Collapse change the rows.
    virtual void MarkExpanded() { expanded_ = true; }
    virtual void MarkCollapsed() { expanded_ = false; }
    // Appends the child as the last child, taking it from its old parent first. When this
    // field is expanded in a tree grid, the child shows at once in a new row; otherwise this
    // field repaints (its arrow may appear).
    virtual void AttachChild(TreeField* child);
    // Takes this field out of its parent's children; when the parent shows them in a tree
    // grid, this field's rows go, otherwise the parent repaints.
    virtual void DetachChild();

    TreeField* TreeParent() const;
    TreeField* FirstTreeChild() const;
    TreeField* NextTreeSibling() const;
    bool HasTreeChildren() const { return link_.FirstChild() != nullptr; }
    bool IsExpanded() const { return expanded_; }

    int32_t ArrowWidth() const { return arrowWidth_; }
    void SetArrowWidth(int32_t width) { arrowWidth_ = width; }
    void SetArrowColour(PackedRGB colour) { arrowColour_ = colour; }
    void SetTreeLineColour(PackedRGB colour) { lineColour_ = colour; }
    // The label as drawn: cut to the room right of the arrow.
    std::string FittedLabel();
    // The pixels right of the arrow that the label may take.
    int32_t LabelRoom();

private:
    // The field's links in the tree of fields; AppendChild and Detach keep the grid in step.
    class Link : public TreeLink {
    public:
        explicit Link(TreeField& owner) : owner_(owner) {}
        void AppendChild(TreeLink* child) override { owner_.AttachChild(&OwnerOf(child)); }
        void Detach() override { owner_.DetachChild(); }
        // The links alone, without the grid.
        void LinkChild(TreeLink* child) { TreeLink::AppendChild(child); }
        void Unlink() { TreeLink::Detach(); }
        static TreeField& OwnerOf(TreeLink* link) { return static_cast<Link*>(link)->owner_; }

    private:
        TreeField& owner_;
    };

    TreeGrid* PlacedTreeGrid() const;
    void DrawTreeLines();
    void DrawDottedColumn(int32_t x, int32_t top, int32_t bottom);
    void DrawDottedRow(int32_t left, int32_t right, int32_t y);

    Link link_{*this};
    int32_t arrowWidth_ = 16;
    bool expanded_ = false;
    PackedRGB arrowColour_ = PackRGB(255, 0, 0);
    PackedRGB lineColour_ = PackRGB(100, 100, 100);
};
