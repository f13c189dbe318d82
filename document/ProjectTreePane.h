#pragma once

#include <cstdint>

#include "ui/DocumentView.h"
#include "ui/SheetBook.h"

class ProjectTreeList;
class ProjectTreeRow;
class PropertyGroup;
class TreeDocument;

// The pane that shows a tree document's items as an expandable list with one column
// "Items": a root row "Project" and a row per node. It follows the document's selection
// (flag 2), the names of the selected items (8) and the tree below the changed node (16).
class ProjectTreePane : public DocumentView {
public:
    explicit ProjectTreePane(Control* parent);
    ~ProjectTreePane() override;

    // Lays the book out when the pane is resized.
    int32_t Handle(const Message& message) override;
    // The book with the list as its page; call once the pane is placed.
    void Build() override;
    void OnDocumentChanged(const void* hint, uint32_t flags) override;
    // Builds the rows of the document's whole tree.
    void OnAttached() override;
    virtual void Layout(Size size);

    // The row of the node in a walk from the row through its subtree and its following
    // siblings; null when none.
    static ProjectTreeRow* FindRow(const PropertyGroup* node, ProjectTreeRow* row);
    // Every row takes its node's selected state.
    void SyncSelection();
    // The active item's row alone carries the camera mark.
    void MarkActive();

    ProjectTreeList* List() const { return list_; }
    ProjectTreeRow* RootRow() const { return rootRow_; }
    SheetBook* Book() const { return book_; }

private:
    TreeDocument* AttachedDocument() const;
    void RebuildBelowChangedNode(TreeDocument& document);
    void RefreshSelectedNames(TreeDocument& document);
    void DropRows();

    ProjectTreeList* list_ = nullptr;  // children: the control tree owns them
    SheetBook* book_ = nullptr;
    ProjectTreeRow* rootRow_ = nullptr;  // a child of the list, deleted by the pane
};
