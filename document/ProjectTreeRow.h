#pragma once

#include <cstdint>

#include "foundation/String.h"
#include "ui/TreeField.h"

class PropertyGroup;

// A row of the project tree: a tree field that mirrors one node of the document's tree. Its
// label is the node's name (after "title - " when it has a title), with the camera mark on
// the active item's row and a check or a cross on items that can be switched on and off.
//
// A row owns the child rows it builds: SyncRows deletes the rows that no longer match the
// node's children, and a row deletes its child rows when it goes.
class ProjectTreeRow : public TreeField {
public:
    explicit ProjectTreeRow(Control* parent);
    ~ProjectTreeRow() override;

    void Draw() override;
    void DrawExpandArrow(TreeState state) override;
    // Without a node: no selection (false). Otherwise the node's selected flag follows.
    bool SetSelected(bool selected) override;

    virtual void SetTitle(const String& title);
    // Stores the node and builds the child rows of its subtree.
    virtual void SetNode(PropertyGroup* node);
    virtual void SetTextColour(int32_t paletteColour);

    // Brings the child rows in line with the node's children: rows that match in order stay,
    // the others are deleted, and rows are made for the children left over. Rows that stay
    // keep their own child rows.
    void SyncRows();
    // SyncRows here and in every row below.
    void SyncTree();
    // Repaints when the node's name differs from the one last shown.
    void RefreshName();

    PropertyGroup* Node() const { return node_; }
    bool HasActiveMark() const { return activeMark_; }
    void SetActiveMark(bool marked) { activeMark_ = marked; }
    const String& Title() const { return title_; }
    ProjectTreeRow* FirstChildRow() const { return static_cast<ProjectTreeRow*>(FirstTreeChild()); }
    ProjectTreeRow* NextRow() const { return static_cast<ProjectTreeRow*>(NextTreeSibling()); }

private:
    void DrawMarks();
    ProjectTreeRow* AddChildRow(PropertyGroup* node);

    PropertyGroup* node_ = nullptr;
    bool activeMark_ = false;
    String title_;
    String lastName_;
    int32_t textColour_ = Palette::Text;
};

// The row after this one in a walk of the rows below `top` (children before siblings);
// null at the end.
ProjectTreeRow* NextRowInWalk(ProjectTreeRow* row, const ProjectTreeRow* top);
