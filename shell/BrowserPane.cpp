/*
 * Shows the document's scene on a second tab beside the project tree and tells the other views
 * which of the two is in use. Notifications from the book and the page enter through Handle and
 * leave as NotifyViews calls, while changes made elsewhere come back through OnDocumentChanged.
 * Build has to run before OnAttached, which gives the page its scene; LeaveScene undoes that on a
 * detach or in the destructor.
 */
#include "shell/BrowserPane.h"

#include <utility>

#include "document/ChangeFlags.h"
#include "document/ProjectTreeList.h"
#include "project/ProjectDocument.h"
#include "scene/SceneEditor.h"
#include "scene/pages/SceneInfoPage.h"
#include "ui/SheetBook.h"

namespace {

// Host palette codes of the tab strip.
constexpr int32_t kSelectedTabText = 4116;
constexpr int32_t kOtherTabText = 4099;
constexpr int32_t kTabBackground = 4098;

}  // namespace

BrowserPane::BrowserPane(Control* parent) : ProjectTreePane(parent) {}

BrowserPane::~BrowserPane() { LeaveScene(); }

void BrowserPane::Build() {
    ProjectTreePane::Build();
    SetFocusable(false);
    TabStrip& tabs = Book()->Tabs();
    tabs.SetTabText(0, "Zandrel");
    tabs.SetSelectedTextColour(kSelectedTabText);
    tabs.SetOtherTextColour(kOtherTabText);
    tabs.SetBackgroundColour(kTabBackground);
    scenePage_ = new SceneInfoPage(Book());
    // The page tells of its selection changes to the pane, which passes them on to the views.
    scenePage_->SetOwner(this);
    Book()->AddSheet(scenePage_);
    tabs.SetTabText(1, "Scene Info");
}

int32_t BrowserPane::Handle(const Message& message) {
    const int32_t count = ProjectTreePane::Handle(message);
    // Whatever the tree pane has handled ends here, so the two cases below see only notifications
    // for which it returned 0.
    if (count != 0 || message.id != MsgNotify) return count;
    const auto* sender = message.ParamAs<const MessageNode>();
    // The null test matters: a notification without a sender would otherwise equal a book that is
    // not there. The page below is tested for the same reason.
    if (Book() != nullptr && sender == Book() && message.data == MsgSheetChanged) {
        OnTabChanged();
        return 1;
    }
    if (scenePage_ != nullptr && sender == scenePage_ && message.data == MsgPluginsSelection) {
        TellSceneSelection();
        return 1;
    }
    return 0;
}

void BrowserPane::OnTabChanged() {
    if (Book() == nullptr || Book()->CurrentSheet() == nullptr || GetDocument() == nullptr) return;
    // Recorded before the views are told, so that a later report from the page with the same
    // entries is dropped in TellSceneSelection.
    toldSelection_ = SelectedEntries();
    GetDocument()->NotifyViews(this, ShowsScenePage() ? ChangeFlag::ScenePage : ChangeFlag::Selection);
}

void BrowserPane::TellSceneSelection() {
    if (GetDocument() == nullptr || !ShowsScenePage()) return;
    std::vector<const SceneEntry*> selected = SelectedEntries();
    // Both lists are in tree order, so picking A then B equals picking B then A.
    if (selected == toldSelection_) return;
    toldSelection_ = std::move(selected);
    GetDocument()->NotifyViews(this, ChangeFlag::ScenePage);
}

std::vector<const SceneEntry*> BrowserPane::SelectedEntries() const {
    std::vector<const SceneEntry*> selected;
    if (scene_ == nullptr) return selected;
    for (SceneEntry* entry = scene_->Root(); entry != nullptr; entry = scene_->NextPreOrder(entry))
        if (entry->Has(kEntrySelected)) selected.push_back(entry);
    return selected;
}

void BrowserPane::OnDocumentChanged(const void* hint, uint32_t flags) {
    // A null document means the pane was detached; the scene is left before the tree pane handles
    // the change.
    if (GetDocument() == nullptr) LeaveScene();
    if (GetDocument() != nullptr && (flags & ChangeFlag::Selection) && Book() != nullptr &&
        Book()->CurrentSheet() != List())
        Book()->ShowSheet(List());
    ProjectTreePane::OnDocumentChanged(hint, flags);
}

void BrowserPane::OnAttached() {
    ProjectTreePane::OnAttached();
    auto* document = dynamic_cast<ProjectDocument*>(GetDocument());
    // Before Build there is no page, and scene_ then stays null, which makes LeaveScene and
    // SelectedEntries do nothing.
    if (document == nullptr || scenePage_ == nullptr) return;
    scene_ = &document->Scene();
    scenePage_->AttachScene(scene_);
}

bool BrowserPane::ShowsScenePage() const {
    return scenePage_ != nullptr && Book()->CurrentSheet() == scenePage_;
}

void BrowserPane::LeaveScene() {
    // A null scene_ marks the scene as already left, so the destructor may follow a detach without
    // walking the entries again.
    if (scene_ == nullptr) return;
    for (SceneEntry* entry = scene_->Root(); entry != nullptr; entry = scene_->NextPreOrder(entry))
        entry->flags &= ~kEntrySelected;
    if (scenePage_ != nullptr) scenePage_->AttachScene(nullptr);
    scene_ = nullptr;
    toldSelection_.clear();
}
