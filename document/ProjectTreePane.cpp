/*
 * Keeps a tree of rows in step with a tree document. Build creates the book and its list,
 * OnAttached makes the rows, and from then on OnDocumentChanged updates them by flag: selection
 * and active mark, names, or structure. FindRow matches rows to nodes by address. Build has to
 * come before OnAttached, which does nothing without a list.
 */
#include "document/ProjectTreePane.h"

#include "document/ChangeFlags.h"
#include "document/ProjectTreeList.h"
#include "document/ProjectTreeRow.h"
#include "document/TreeDocument.h"

namespace {

constexpr const char* kProject = "Project";
constexpr const char* kItems = "Items";
constexpr int32_t kListStyle = 4;
constexpr int32_t kSelectionColour = 4116;
constexpr int32_t kHeaderTextColour = 1;

}  // namespace

ProjectTreePane::ProjectTreePane(Control* parent) : DocumentView(parent) {}

ProjectTreePane::~ProjectTreePane() { DropRows(); }

TreeDocument* ProjectTreePane::AttachedDocument() const { return dynamic_cast<TreeDocument*>(GetDocument()); }

int32_t ProjectTreePane::Handle(const Message& message) {
    // The base class sees the message first; a resize is laid out here only when the base returns
    // 0.
    const int32_t count = DocumentView::Handle(message);
    if (count != 0 || message.id != MsgResized) return count;
    Layout(*message.ParamAs<const Size>());
    return 1;
}

void ProjectTreePane::Build() {
    // The book is a child of the pane and the list a child of the book, so each parent is made
    // before its child.
    book_ = new SheetBook(this);
    book_->ShowTabs(true);
    list_ = new ProjectTreeList(book_);
    book_->AddSheet(list_);
    list_->AddTitledColumn(kItems);
    list_->SetPane(this);
    list_->SetDefaultRowHeight(DisplayMetrics().textHeight + 2);
    list_->SetStyle(kListStyle);
    list_->SetSelectionColour(kSelectionColour);
    list_->SetHeaderTextColour(kHeaderTextColour);
    list_->SetHorizontalScrollAllowed(false);
    book_->ShowSheetAt(0);
    book_->SetHidden(false);
    SetFocusable(false);
    Layout({Width(), Height()});
}

void ProjectTreePane::Layout(Size size) {
    // The last pixel is included: a size of 200 by 100 gives {0, 199, 0, 99}. Before Build there
    // is no book, and a resize does nothing.
    if (book_) book_->SetRect({0, size.width - 1, 0, size.height - 1});
}

void ProjectTreePane::OnAttached() {
    TreeDocument* document = AttachedDocument();
    if (document == nullptr || list_ == nullptr) return;
    DropRows();
    rootRow_ = new ProjectTreeRow(list_);
    rootRow_->SetTitle(kProject);
    rootRow_->SetOwner(this);
    // SetNode builds the rows of the whole subtree by recursion. A document without a root leaves
    // the titled row alone in the list.
    if (document->Root()) rootRow_->SetNode(document->Root());
    rootRow_->MarkExpanded();
    list_->SetTreeCellAt(1, 0, rootRow_);
    MarkActive();
    SyncSelection();
    list_->InvalidateAndRedraw();
}

// The rows go while they are still placed, so that each takes its grid row with it.
void ProjectTreePane::DropRows() {
    delete rootRow_;
    rootRow_ = nullptr;
    if (list_) list_->RemoveAllCells();
}

void ProjectTreePane::OnDocumentChanged(const void* /*hint*/, uint32_t flags) {
    if (list_ == nullptr) return;
    TreeDocument* document = AttachedDocument();
    if (document == nullptr) {
        DropRows();
        for (int32_t i = 0; i < book_->SheetCount(); ++i) book_->SheetAt(i)->RemoveAllCells();
        book_->ShowSheetAt(0);
        return;
    }
    if ((flags & ChangeFlag::Selection) && list_->IsShown()) {
        SyncSelection();
        MarkActive();
    }
    if (flags & ChangeFlag::Values) RefreshSelectedNames(*document);
    if (flags & ChangeFlag::Tree) RebuildBelowChangedNode(*document);
}

void ProjectTreePane::RefreshSelectedNames(TreeDocument& document) {
    for (PropertyGroup* item = document.NextSelected(SelectionWalk::Restart); item;
         item = document.NextSelected(SelectionWalk::Continue))
        if (ProjectTreeRow* row = FindRow(item, rootRow_)) row->RefreshName();
}

// Without a changed node (an item's command, a pick, an edit that named none) the change may
// lie anywhere: every row is brought in line with the tree.
void ProjectTreePane::RebuildBelowChangedNode(TreeDocument& document) {
    if (rootRow_ == nullptr) return;
    PropertyGroup* changed = document.ChangedNode();
    // A changed node that has no row yet also leads to the full pass over the tree.
    ProjectTreeRow* row = changed ? FindRow(changed, rootRow_) : nullptr;
    if (row) row->SyncRows();
    else rootRow_->SyncTree();
    list_->InvalidateAndRedraw();
    // Cleared so that a later tree change that names no node is not narrowed to this one.
    document.SetChangedNode(nullptr);
    // These follow the row update because new rows start without a mark, and SyncSelection reads
    // the node of each row.
    MarkActive();
    SyncSelection();
}

ProjectTreeRow* ProjectTreePane::FindRow(const PropertyGroup* node, ProjectTreeRow* row) {
    // Taking the start row's parent as the limit lets the walk go on through the following
    // siblings. A null start row finds nothing.
    const ProjectTreeRow* top = row ? static_cast<ProjectTreeRow*>(row->TreeParent()) : nullptr;
    for (; row; row = NextRowInWalk(row, top))
        if (row->Node() == node) return row;
    return nullptr;
}

void ProjectTreePane::SyncSelection() {
    for (ProjectTreeRow* row = rootRow_; row; row = NextRowInWalk(row, rootRow_)) {
        PropertyGroup* node = row->Node();
        if (node == nullptr || row->IsSelected() == node->IsSelected()) continue;
        // This also writes the flag to the node, but it is the value just read from there, so the
        // document's selection stays as it is.
        row->SetSelected(node->IsSelected());
        if (row->Row()) list_->RedrawRow(row->Row());
    }
}

void ProjectTreePane::MarkActive() {
    TreeDocument* document = AttachedDocument();
    PropertyGroup* active = document ? document->ActiveItem() : nullptr;
    ProjectTreeRow* marked = active ? FindRow(active, rootRow_) : nullptr;
    // Returning here relies on at most one row carrying the mark. Otherwise the old marks are
    // cleared first, and without an active item nothing is marked afterwards.
    if (marked && marked->HasActiveMark()) return;
    for (ProjectTreeRow* row = rootRow_; row; row = NextRowInWalk(row, rootRow_)) {
        if (!row->HasActiveMark()) continue;
        row->SetActiveMark(false);
        row->InvalidateAndRedraw();
    }
    if (marked == nullptr) return;
    marked->SetActiveMark(true);
    if (marked->IsShown()) marked->InvalidateAndRedraw();
}
