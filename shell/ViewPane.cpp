#include "shell/ViewPane.h"

#include <vector>

#include "document/ChangeFlags.h"
#include "document/TreeDocument.h"
#include "document/ViewContext.h"
#include "project/SettingsGroups.h"
#include "shell/ProjectView3D.h"
#include "view3d/DragBinder.h"

namespace {

// Control, Shift, Alt and the two other modifier keys: any of them drags the active camera.
constexpr uint32_t kModifierKeys = 0x1F;

// A change that needs a repaint of the view and no rebuild.
constexpr uint32_t kRepaint = 4;

}  // namespace

ViewPane::ViewPane(Control* parent) : DocumentView(parent) {}

ViewPane::~ViewPane() {
    ReleaseDrawnTree();
    if (view_ == nullptr) return;
    view_->RemoveAllDrawables();
    delete view_;
}

void ViewPane::Build() {
    const Rect rect = LocalBounds();
    view_ = new ProjectView3D(this, rect.Width(), rect.Height());
    view_->SetRect({0, rect.Width() - 1, 0, rect.Height() - 1});
    view_->SetFocusable(true);
}

TreeDocument* ViewPane::Document() const { return dynamic_cast<TreeDocument*>(GetDocument()); }

int32_t ViewPane::Handle(const Message& message) {
    const int32_t count = DocumentView::Handle(message);
    if (count != 0 || view_ == nullptr || !IsNotificationFrom(message, view_)) return count;
    if (message.data == MsgViewPicked) {
        OnPick();
        return 1;
    }
    if (message.data == MsgViewDragStep) {
        OnDrag();
        return 1;
    }
    return 0;
}

void ViewPane::OnAttached() {
    RebuildDrawables(Resources::Keep);
    if (view_ != nullptr && view_->IsShown()) Redraw();
}

// A detach lets go of the tree (it is deleted next) and returns to the default camera.
void ViewPane::OnDocumentChanged(const void*, uint32_t flags) {
    if (view_ == nullptr) return;
    TreeDocument* document = Document();
    if (document == nullptr) {
        ReleaseDrawnTree();
        view_->SetCamera(nullptr);
        Rebuild(Resources::Keep);
        Redraw();
        return;
    }
    if (view_->IsShown()) FollowDocument(*document, flags);
}

// A time change decides the redraw alone: with UpdateEachTimeStep off the view stays as it
// is, whatever the other flags of the notification rebuilt.
void ViewPane::FollowDocument(TreeDocument& document, uint32_t flags) {
    bool redraw = false;
    if (flags & ChangeFlag::Selection) {
        if (document.ActiveCamera() != nullptr) view_->SetCamera(document.ActiveCamera());
        Rebuild(Resources::Keep);
        redraw = true;
    }
    if (flags & ChangeFlag::Tree) {
        Rebuild(Resources::Release);
        redraw = true;
    }
    if (flags & (kRepaint | ChangeFlag::View3D)) redraw = true;
    if (flags & ChangeFlag::Time) redraw = options_ == nullptr || options_->UpdateEachTimeStep != 0;
    if (redraw) Redraw();
}

void ViewPane::Rebuild(Resources resources) {
    if (grid_ != nullptr) view_->depthScale = grid_->spacing;
    RebuildDrawables(resources);
}

// The grid goes first in the list, so that it is drawn first; the items follow in tree order.
void ViewPane::RebuildDrawables(Resources resources) {
    if (resources == Resources::Release) ReleaseDrawnTree();
    if (view_ != nullptr) view_->RemoveAllDrawables();
    TreeDocument* document = Document();
    if (document == nullptr || view_ == nullptr) return;
    ViewContext context{&view_->drawables, options_, &view_->Camera()};
    if (options_ != nullptr) view_->backgroundColour = options_->ColorBackGround;
    if (grid_ != nullptr) {
        gridDrawable_.grid = grid_;
        if (options_ != nullptr) gridDrawable_.colour = options_->ColorStatic;
        view_->drawables.Prepend(&gridDrawable_);
    }
    if (document->Root() == nullptr) return;
    document->Root()->DrawTree(context);
    drawnTree_ = document->Root();
}

void ViewPane::ReleaseDrawnTree() {
    if (drawnTree_ == nullptr) return;
    drawnTree_->ReleaseDrawResourcesInTree();
    drawnTree_ = nullptr;
}

void ViewPane::Redraw() {
    view_->Invalidate();
    if (options_ != nullptr) view_->transparency = options_->UseTransparency ? Transparency::On : Transparency::Off;
    view_->RequestRedraw();
}

void ViewPane::OnPick() {
    Vec3 nearPoint;
    Vec3 farPoint;
    view_->GetPickRay(nearPoint, farPoint);
    TreeDocument* document = Document();
    if (document != nullptr && document->PickItem(nearPoint, farPoint)) document->NotifyViews(this, ChangeFlag::Tree);
}

// A drag that moves nothing still updates and tells the views, as every drag step does.
void ViewPane::OnDrag() {
    TreeDocument* document = Document();
    if (document == nullptr) return;
    const auto qualifiers = static_cast<uint32_t>(Qualifiers());
    if (qualifiers & kModifierKeys) DragActiveItem(*document, qualifiers);
    else DragSelectedItems(*document, qualifiers);
    const uint32_t mask = document->UpdateSelectedItems();
    document->NotifyViews(this, mask | ChangeFlag::Values);
}

void ViewPane::DragActiveItem(TreeDocument& document, uint32_t qualifiers) {
    if (document.ActiveItem() != nullptr) ApplyDrag(*document.ActiveItem(), qualifiers, 0);
}

// Only the values whose rows are selected in the sheet move; an item without any stays.
void ViewPane::DragSelectedItems(TreeDocument& document, uint32_t qualifiers) {
    std::vector<PropertyGroup*> items;
    for (PropertyGroup* item = document.NextSelected(SelectionWalk::Restart); item != nullptr;
         item = document.NextSelected(SelectionWalk::Continue))
        items.push_back(item);
    for (PropertyGroup* item : items) {
        const std::vector<int32_t> rows = item->OpenRows();
        for (int32_t rowId : rows) ApplyDrag(*item, qualifiers, rowId);
    }
}

void ViewPane::ApplyDrag(PropertyGroup& item, uint32_t qualifiers, int32_t rowId) {
    DragBinder* binder = item.BeginViewDrag(qualifiers, rowId);
    if (binder == nullptr) return;
    const ProjectView3D::DragStep& step = view_->LastDrag();
    binder->Apply(step.buttons, step.dx, step.dy, step.camera);
}
