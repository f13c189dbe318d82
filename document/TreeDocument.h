#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/ChangeFlags.h"
#include "document/PropertyGroup.h"
#include "document/StatusInfo.h"
#include "foundation/Vec3.h"
#include "ui/Document.h"

// Where NextSelected starts.
enum class SelectionWalk { Restart, Continue };

// The document of an item tree: it owns a tree of PropertyGroups and keeps the current time,
// the selection (in selection order; exactly the listed items have their selected flag set),
// the active item (an item with a view camera, through which the 3D view looks) and a status
// for the status pane. Views hear of every change through ChangeFlag bits.
//
// Items talk to it with MsgItemCreated, MsgItemDelete and MsgItemChanged (param = the item);
// an item that is not in the tree when the message arrives is ignored, so a message about an
// item deleted meanwhile is harmless.
class TreeDocument : public Document {
public:
    // Makes its status the module's current one.
    TreeDocument();
    // Clears as Clear does and stops being the module's current status.
    ~TreeDocument() override;

    // MsgItemCreated: the item becomes the only selection and the tree changed below its
    // parent. MsgItemDelete: DeleteItem. MsgItemChanged: the tree changed below the item.
    int32_t Handle(const Message& message) override;
    // Reset and Close of a tree document are New and Clear.
    int32_t Reset() override { return New(); }
    void Close() override { Clear(); }

    // Detaches the views, clears the tree, names the document "(unnamed)", status "Idle".
    virtual int32_t New();
    // Detaches the views; no selection, no active item, time 0, no tree.
    virtual void Clear();
    // Clears the document first (views detached, the old tree deleted), records the file
    // name, status "Idle". The base reads nothing; it returns the base result.
    int32_t Open(const String& fileName) override;
    // Whether the document moved to the time (seconds).
    virtual bool SetTime(double time);
    virtual double CurrentTime() const { return time_; }
    // Runs the item's menu command or key with this document as the listener; the item's
    // result, false for an item that is not in the tree.
    virtual bool ItemMenu(int32_t index, PropertyGroup* item);
    virtual bool ItemKey(int32_t key, PropertyGroup* item);
    // The ChangeFlag bits that updating the selected items caused; the base has none.
    virtual uint32_t UpdateSelectedItems() { return 0; }
    // Selects what the segment hits (selected items are never hit), else the active item;
    // false when that is nothing or already selected.
    virtual bool PickItem(const Vec3& start, const Vec3& end);

    // The tree, which the document owns. SetRoot deletes the old tree after dropping the
    // selection and the active item, without notification: views still attached would keep
    // rows of the old tree, so it is set while none is (after New, Open or Clear).
    PropertyGroup* Root() const { return root_; }
    void SetRoot(std::unique_ptr<PropertyGroup> root);
    PropertyGroup* ActiveItem() const { return activeItem_; }
    ViewCamera* ActiveCamera() const { return activeCamera_; }
    // Nothing unless the item has a view camera.
    void SetActiveItem(PropertyGroup* item);

    // Without notification.
    void ClearSelection();
    // The item becomes the only selection, and the active item when it has a view camera.
    bool Select(PropertyGroup* item);
    // Whether the item was selected.
    bool Deselect(PropertyGroup* item);
    // The selection in selection order, one item per call; null at the end.
    PropertyGroup* NextSelected(SelectionWalk walk);
    size_t SelectionCount() const { return selection_.size(); }
    // Deletes the item and its subtree; the selection and the active item move to its
    // neighbour (next sibling, else previous sibling, else parent). The root and items not in
    // the tree are refused (false).
    bool DeleteItem(PropertyGroup* item);
    // Whether the item is a node of the tree; the pointer is compared, never read.
    bool Contains(const PropertyGroup* item) const;

    // The node under which the tree last changed; the project tree rebuilds its rows below
    // it and clears it. Null means the whole tree.
    PropertyGroup* ChangedNode() const { return changedNode_; }
    void SetChangedNode(PropertyGroup* node) { changedNode_ = node; }

    StatusInfo& Status() { return status_; }
    const StatusInfo& Status() const { return status_; }

private:
    // Clear's work without the views: selection, active item, time, tree.
    void ClearTree();
    // Status "Idle", range 0..0.
    void ShowIdle();
    // Select without the notification; the flags it calls for.
    uint32_t SelectQuietly(PropertyGroup* item);
    void Notify(uint32_t flags) { NotifyViews(nullptr, flags); }
    // Deleting: the flags of taking the item's subtree out of the selection and the active item.
    uint32_t ReleaseSelection(PropertyGroup* item);
    uint32_t ReleaseActiveItem(PropertyGroup* item);
    static PropertyGroup* Neighbour(const PropertyGroup* item);

    StatusInfo status_{*this};
    PropertyGroup* changedNode_ = nullptr;
    double time_ = 0.0;
    PropertyGroup* root_ = nullptr;
    PropertyGroup* activeItem_ = nullptr;
    ViewCamera* activeCamera_ = nullptr;
    std::vector<PropertyGroup*> selection_;
    size_t selectionCursor_ = 0;
};
