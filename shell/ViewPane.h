#pragma once

#include <cstdint>

#include "ui/DocumentView.h"
#include "view3d/GridDrawable.h"

class ProjectView3D;
class PropertyGroup;
class TreeDocument;
class ViewOptions;

// The main window's interactive 3D view of the project. It keeps the view's drawables in
// step with the tree, looks through the active item's camera, selects what a click hits and
// drags the selected items' open rows, or with a modifier key the active camera.
//
// The items' OpenGL objects are freed only when what they draw changed (a tree change) or
// the view lets go of them (a detach, the pane's end); other rebuilds reuse them.
class ViewPane : public DocumentView {
public:
    // No view until Build.
    explicit ViewPane(Control* parent);
    ~ViewPane() override;

    // The view's clicks and drag steps, after the document view's own handling.
    int32_t Handle(const Message& message) override;
    // Makes the view over the whole pane; the pane does not resize it later.
    void Build() override;
    void OnDocumentChanged(const void* hint, uint32_t flags) override;
    // Rebuilds, and redraws when the view is shown.
    void OnAttached() override;
    virtual void OnPick();
    virtual void OnDrag();

    // The "3DView" group's grid and options, which the main window sets before it attaches
    // the pane; they point into the tree and must be set again for a new one. Null: none.
    void SetGridRecord(const GridRecord* grid) { grid_ = grid; }
    void SetViewOptions(const ViewOptions* options) { options_ = options; }

    ProjectView3D* View() const { return view_; }
    const GridDrawable& GroundGrid() const { return gridDrawable_; }

private:
    enum class Resources { Keep, Release };

    TreeDocument* Document() const;
    void FollowDocument(TreeDocument& document, uint32_t flags);
    void Rebuild(Resources resources);
    void RebuildDrawables(Resources resources);
    void Redraw();
    // The items of the tree drawn last free their OpenGL objects.
    void ReleaseDrawnTree();
    void DragActiveItem(TreeDocument& document, uint32_t qualifiers);
    void DragSelectedItems(TreeDocument& document, uint32_t qualifiers);
    void ApplyDrag(PropertyGroup& item, uint32_t qualifiers, int32_t rowId);

    ProjectView3D* view_ = nullptr;  // a child, deleted by the pane
    const GridRecord* grid_ = nullptr;
    const ViewOptions* options_ = nullptr;
    GridDrawable gridDrawable_;
    // The tree whose items hold OpenGL objects of the view; the document detaches its views
    // before it deletes its tree, so it is alive until the detach.
    PropertyGroup* drawnTree_ = nullptr;
};
