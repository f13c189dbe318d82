/*
 * Stacks three panels in a one-column grid and runs the cycle of the scene tree they share: read,
 * mark, save, read again. A selection among the items rebuilds the plug-in rows, a mark made there
 * enables the save button, and a click on that button writes the tree and reloads it. OnNotify
 * routes these steps by sender and code, and Reload clears and refills the tree.
 */
#include "scene/pages/SceneInfoPage.h"

#include <algorithm>
#include <cmath>

#include "scene/SceneEditor.h"
#include "scene/SceneResult.h"
#include "scene/pages/LayoutItemsPanel.h"
#include "scene/pages/PluginsPanel.h"
#include "scene/pages/SceneSavePanel.h"
#include "ui/MessageBoxPanel.h"

namespace {

constexpr int32_t kSaveRowHeight = 22;
constexpr double kItemsShare = 0.65;
constexpr double kPluginsShare = 0.35;
constexpr const char* kSaveFailedTitle = "Error Saving the Scene File";

int32_t Share(int32_t total, double share) { return static_cast<int32_t>(std::lround(total * share)); }

}  // namespace

SceneInfoPage::SceneInfoPage(Control* parent)
    : Grid(parent), items_(new LayoutItemsPanel(this)), plugins_(new PluginsPanel(this)), save_(new SceneSavePanel(this)) {
    SetFocusable(false);
    SetStyle(4);
    SetHorizontalScrollAllowed(false);
    SetVerticalScrollAllowed(false);
    AddColumn();
    // The order matters: SizeRows addresses the panels by row number, 0 for the items, 1 for the
    // plug-ins and 2 for the save button. The zero heights last only until it runs.
    for (Field* panel : {static_cast<Field*>(items_), static_cast<Field*>(plugins_), static_cast<Field*>(save_)})
        SetCell(AddRowOfHeight(0), 0, panel);
}

// Rows of another editor's tree must not outlive it.
void SceneInfoPage::AttachScene(SceneEditor* editor) {
    if (editor != editor_) EmptyRows();
    editor_ = editor;
    items_->AttachScene(editor);
    plugins_->AttachScene(editor);
}

int32_t SceneInfoPage::Handle(const Message& message) {
    const int32_t count = Grid::Handle(message);
    if (message.id == MsgHiddenChanged) {
        // A non-zero parameter means the page was hidden, which only clears; zero means it is
        // shown, which reads everything again.
        Reload(message.param != 0 ? ReloadKind::ClearOnly : ReloadKind::Full);
        return count + 1;
    }
    if (message.id == MsgNotify) return count + OnNotify(message);
    return count;
}

int32_t SceneInfoPage::OnNotify(const Message& message) {
    if (IsNotificationFrom(message, items_) && message.data == MsgLayoutItemsSelection) {
        plugins_->ShowSelection(editor_);
        // The plug-in rows may have just come or gone, so the layout is renewed before the owner
        // is told.
        LayOut();
        TellSelectionChanged();
    } else if (IsNotificationFrom(message, plugins_) && message.data == MsgPluginsSelection) {
        LayOut();
        TellSelectionChanged();
    } else if (IsNotificationFrom(message, plugins_) && message.data == MsgSceneMarked) {
        save_->EnableSave(true);
        LayOut();
    } else if (IsNotificationFrom(message, save_) && message.data == MsgSceneSaveClicked) {
        SaveScene();
    } else {
        return 0;
    }
    return 1;
}

// The rows point into the tree, so they go before it.
void SceneInfoPage::Reload(ReloadKind kind) {
    if (editor_ == nullptr) return;
    EmptyRows();
    editor_->Clear();
    if (kind == ReloadKind::Full) {
        editor_->RefreshFromLayout();
        // Without a readable scene file the tree keeps Layout's entries, shown as not in the file.
        editor_->ReadScene();
        items_->FillRows();
        plugins_->ShowSelection(editor_);
        save_->EnableSave(false);
        LayOut();
    }
    // Sent after a mere clear as well, since the owner may still be showing options of entries
    // that are now gone.
    TellSelectionChanged();
}

void SceneInfoPage::EmptyRows() {
    plugins_->ShowSelection(nullptr);
    items_->EmptyRows();
}

void SceneInfoPage::SaveScene() {
    if (editor_ == nullptr || editor_->Root() == nullptr) return;
    // A failed write must return before the reload, which would clear the tree and lose the marks
    // with it.
    if (editor_->WriteScene() != kSceneWritten) {
        ShowMessageBox(kSaveFailedTitle, editor_->Message().Text(), MessageBoxKind::Message);
        return;
    }
    // The file's lines have moved: the tree is read again, and the added blocks come back
    // as the file's own.
    Reload(ReloadKind::Full);
}

void SceneInfoPage::OnResize(Size size) {
    SizeRows(size);
    Grid::OnResize(size);
}

void SceneInfoPage::SizeRows(Size size) {
    // The save row keeps its full height and the others share what is left: a height of 222 leaves
    // 200, split into 130 and 70. A page lower than the save row gives them 0 instead of a
    // negative height.
    const int32_t rest = std::max(size.height - kSaveRowHeight, 0);
    RowAt(0)->Assign(Share(rest, kItemsShare), SizeMode::Fixed);
    RowAt(1)->Assign(Share(rest, kPluginsShare), SizeMode::Fixed);
    RowAt(2)->Assign(kSaveRowHeight, SizeMode::Fixed);
    SetColumnWidth(0, size.width);
}

void SceneInfoPage::LayOut() {
    // Uses the page's present size, for changes of content that come without a resize.
    SizeRows({Width(), Height()});
    UpdateLayout();
    InvalidateAndRedraw();
}
