/*
 * Mirrors a subtree of document nodes as list rows. SetNode and AddChildRow call each other to
 * build it, SyncRows repairs one level and SyncTree the whole subtree. Labels are composed in
 * Draw, so a changed name only needs a repaint.
 */
#include "document/ProjectTreeRow.h"

#include "document/ProjectTreeImages.h"
#include "document/PropertyGroup.h"

namespace {

constexpr int32_t kArrowWidth = 16;
constexpr int32_t kMinHeight = 16;

}  // namespace

ProjectTreeRow::ProjectTreeRow(Control* parent) : TreeField(parent) {
    SetSelectable(true);
    SetArrowWidth(kArrowWidth);
    SetMinHeight(kMinHeight);
    SetLabelColour(textColour_);
}

ProjectTreeRow::~ProjectTreeRow() {
    while (ProjectTreeRow* child = FirstChildRow()) delete child;  // each leaves this row's children
}

void ProjectTreeRow::SetTitle(const String& title) {
    title_ = title;
    SetLabel(title.Text());
}

void ProjectTreeRow::SetTextColour(int32_t paletteColour) {
    textColour_ = paletteColour;
    SetLabelColour(paletteColour);
}

void ProjectTreeRow::SetNode(PropertyGroup* node) {
    node_ = node;
    SyncRows();
}

// The nodes are compared by address only: a row may still hold a node that was deleted
// since, and that node is never read.
void ProjectTreeRow::SyncRows() {
    PropertyGroup* node = node_ ? node_->FirstChildGroup() : nullptr;
    ProjectTreeRow* row = FirstChildRow();
    while (row) {
        // Read before the row may be deleted. Example: rows A, B, C against children A, C, D keep
        // A, delete B, keep C and add D. A child inserted at the front matches no row, so the old
        // rows are all rebuilt.
        ProjectTreeRow* following = row->NextRow();
        if (node && row->node_ == node) node = node->NextSiblingGroup();
        else delete row;
        row = following;
    }
    for (; node; node = node->NextSiblingGroup()) AddChildRow(node);
}

ProjectTreeRow* ProjectTreeRow::AddChildRow(PropertyGroup* node) {
    auto* row = new ProjectTreeRow(ParentControl());
    row->MarkExpanded();
    AttachChild(row);
    row->SetNode(node);
    return row;
}

void ProjectTreeRow::SyncTree() {
    // A row is synced before the walk moves on, so the walk enters only child rows that remain.
    for (ProjectTreeRow* row = this; row; row = NextRowInWalk(row, this)) row->SyncRows();
}

void ProjectTreeRow::RefreshName() {
    if (node_ == nullptr || node_->Name() == lastName_) return;
    lastName_ = node_->Name();
    InvalidateAndRedraw();
}

bool ProjectTreeRow::SetSelected(bool selected) {
    if (node_ == nullptr) return false;
    const bool changed = Field::SetSelected(selected);
    node_->SetSelected(selected);
    return changed;
}

void ProjectTreeRow::Draw() {
    // With an empty name the label stays as it was, which leaves a title standing alone. Title
    // "Project" and name "Bridge" give "Project - Bridge".
    if (node_ && !node_->Name().IsEmpty()) {
        lastName_ = node_->Name();
        const String label = title_.IsEmpty() ? node_->Name() : title_ + " - " + node_->Name();
        SetLabel(label.Text());
    }
    TreeField::Draw();
    // The marks come after the base drawing so that they lie on top of it.
    if (ParentGrid() && Width() >= MinWidth() && Height() >= MinHeight()) DrawMarks();
}

void ProjectTreeRow::DrawMarks() {
    const int32_t indent = Indent();
    const int32_t middle = Height() / 2;
    if (activeMark_) DrawImageRecord(*this, ActiveMarkImage(), indent + 2, middle - 5);
    if (node_ == nullptr || !node_->HasOnOff()) return;
    // IsActive is the item's on/off state here, not the document's active item, which activeMark_
    // shows. At height 16 the check starts at y 4 and the cross at y 5.
    if (node_->IsActive()) DrawImageRecord(*this, OnMarkImage(), indent + 2, middle - 4);
    else DrawImageRecord(*this, OffMarkImage(), indent + 3, middle - 3);
}

void ProjectTreeRow::DrawExpandArrow(TreeState state) {
    DrawImageRecord(*this, ExpandBallImage(state), Indent(), (Height() - kArrowWidth) / 2 + 1);
}

ProjectTreeRow* NextRowInWalk(ProjectTreeRow* row, const ProjectTreeRow* top) {
    if (ProjectTreeRow* child = row->FirstChildRow()) return child;
    // Climbs until an ancestor has a following sibling, and stops at top before looking at top's
    // own siblings. With top equal to the start row, the walk stays in its subtree.
    for (; row && row != top; row = static_cast<ProjectTreeRow*>(row->TreeParent()))
        if (ProjectTreeRow* next = row->NextRow()) return next;
    return nullptr;
}
