#include "shell/MainPanel.h"

#include <algorithm>
#include <string>

#include "document/ChangeFlags.h"
#include "document/FileRequester.h"
#include "document/StatusPane.h"
#include "formats/ProjectFileStream.h"
#include "platform/PanelInput.h"
#include "project/AbortFlag.h"
#include "project/ProjectDocument.h"
#include "project/SettingsGroups.h"
#include "project/WindowGeometry.h"
#include "shell/AboutBox.h"
#include "shell/BrowserPane.h"
#include "shell/DigitGlyphs.h"
#include "shell/Help.h"
#include "shell/ModuleVersion.h"
#include "shell/ProjectTransport.h"
#include "shell/PropertyPane.h"
#include "shell/TransportBar.h"
#include "shell/ViewPane.h"
#include "ui/MessageBoxPanel.h"
#include "view3d/GlyphList.h"

namespace {

constexpr const char* kClearQuestion =
    "This will clear current Zandrel project settings.  Are you sure you want to do this?";

struct ButtonLook {
    const char* label;
    int16_t style;
    bool focusable;
};

// In MainButton order.
constexpr ButtonLook kButtonLooks[kMainButtonCount] = {
    {"About", 3, false}, {"Help", 3, false},  {"Clear", 2, true},
    {"Open...", 2, true}, {"Save", 2, true}, {"Save As...", 2, true},
};

// The panel whose host events a running simulation lets through between frames; null while
// no main window is open. A plain function reading it, and not a closure, is the step
// callback: the events it lets through may close the panel, which removes the callback
// while it runs.
Panel* pumpedPanel = nullptr;

// The simulation's step callback: a long move in time keeps the window alive and stops once
// the abort key (or a scrub) asked for it. 1 to go on, 0 to stop.
int32_t AbortCheck(Simulation&) {
    if (pumpedPanel != nullptr) pumpedPanel->HandleHostEvents(kPanelHandleNoWait);
    return AbortRequested() ? 0 : 1;
}

// Every project request starts in "Projects" with every file shown, in the requester's
// buffers of the full path length.
FileRequestOutcome RequestProjectFile(Control& requester, const char* title, const String& offered, String& chosen) {
    FileRequestForm form;
    form.title = title;
    form.folder = "Projects";
    form.offered = offered.Text();
    String pattern("*.*");
    return RequestFile(requester, form, pattern, chosen);
}

// The one refusal the document does not tell the user of itself.
void ShowNewerVersion(const char* fileName) {
    const std::string text = std::string("Unable to open the project '") + fileName +
                             "': it was saved by a newer version of Zandrel.  A new project takes its place.";
    (void)ShowMessageBox("Error", text.c_str(), MessageBoxKind::Message);
}

}  // namespace

// Construction ------------------------------------------------------------------------------

// The panes build their contents before the panel takes its rectangle, which lays them out;
// the view pane last, as its 3D view takes the size the pane has then.
MainPanel::MainPanel(GlobalLookup lookup) : Panel(lookup) {
    SetTitle(WindowTitle());
    BuildButtons();
    BuildPanes();
    SetRect(MainWindowGeometry().rectangle);
    view_->Build();
}

MainPanel::~MainPanel() {
    if (glResources_) ReleaseGLResources();
    transport_->SetTimeControl(nullptr);
}

void MainPanel::BuildButtons() {
    for (size_t index = 0; index < buttons_.size(); ++index) {
        auto* button = new LabelButton(this);
        button->SetLabel(kButtonLooks[index].label);
        button->SetStyle(kButtonLooks[index].style);
        button->SetFocusable(kButtonLooks[index].focusable);
        buttons_[index] = button;
    }
}

void MainPanel::BuildPanes() {
    property_ = new PropertyPane(this);
    browser_ = new BrowserPane(this);
    view_ = new ViewPane(this);
    transport_ = new TransportBar(this);
    status_ = new StatusPane(this);
    // None of the panes takes the keyboard focus (controls are built without it); the
    // controls inside them may.
    property_->Build();
    browser_->Build();
    transport_->Build();
    status_->Build();
}

void MainPanel::SetDocument(ProjectDocument* document) {
    document_ = document;
    timeControl_ = document ? std::make_unique<ProjectTransport>(*document) : nullptr;
    transport_->SetTimeControl(timeControl_.get());
}

// Messages -----------------------------------------------------------------------------------

int32_t MainPanel::Handle(const Message& message) {
    if (const int32_t count = Panel::Handle(message)) return count;
    const auto* point = message.DataAs<const Point>();
    const auto flags = static_cast<int32_t>(message.param);
    switch (message.id) {
    case MsgHostPanelOpened: CreateGLResources(); return 1;
    case MsgHostPanelClosed: ReleaseGLResources(); return 1;
    case MsgNotify: return message.data == MsgButtonClicked && RunClicked(NotificationSender(message)) ? 1 : 0;
    case MsgPrimaryPress: BeginSplitterDrag(flags, *point); return 1;
    case MsgPrimaryRelease: EndSplitterDrag(flags, *point); return 1;
    case MsgMouseMove: DragSplitter(flags, *point); return 1;
    case MsgResized: {
        const Size size = *message.ParamAs<const Size>();
        Layout(size.width, size.height);
        return 1;
    }
    default: return 0;
    }
}

bool MainPanel::RunClicked(const MessageNode* sender) {
    const auto clicked = std::find(buttons_.begin(), buttons_.end(), sender);
    if (clicked == buttons_.end()) return false;
    Run(static_cast<MainButton>(clicked - buttons_.begin()));
    return true;
}

void MainPanel::Run(MainButton button) {
    switch (button) {
    case MainButton::About: ShowAbout(); return;
    case MainButton::Help: ShowHelp(); return;
    case MainButton::Clear: (void)ClearProject(); return;
    case MainButton::Open: OpenProject(); return;
    case MainButton::Save: SaveProject(); return;
    case MainButton::SaveAs: SaveProjectAs(); return;
    }
}

// The one key handler: the Panel's message handling calls it once for every key-down.
bool MainPanel::OnKeyDown(int32_t key) {
    if (key >= '1' && key <= '9') {
        if (document_ != nullptr) document_->SelectCamera(key - '0');
        return true;
    }
    if (key == kKeyEnter) return true;
    if (Qualifiers() & kQualifierControl) {
        RequestAbort();
        return true;
    }
    return Panel::OnKeyDown(key);
}

// The document and the OpenGL objects -------------------------------------------------------

void MainPanel::CreateGLResources() {
    BuildDigitGlyphs();
    glResources_ = true;
    pumpedPanel = this;
    AttachDocument();
}

void MainPanel::ReleaseGLResources() {
    if (document_ != nullptr) {
        RemoveAbortCheck();
        DetachPanes();
    }
    DeleteSharedGlyphs();
    DeleteDigitGlyphs();
    if (pumpedPanel == this) pumpedPanel = nullptr;
    glResources_ = false;
}

void MainPanel::DetachPanes() {
    document_->DetachView(browser_);
    document_->DetachView(property_);
    document_->DetachView(view_);
    document_->DetachView(transport_);
    document_->DetachView(status_);
}

// The view pane's records point into the tree, so they are taken again for every tree.
void MainPanel::AttachDocument() {
    if (document_ == nullptr) return;
    auto* viewGroup = document_->Root() ? dynamic_cast<ViewOptionsGroup*>(document_->Root()->FindGroupByType("3DView"))
                                        : nullptr;
    view_->SetViewOptions(viewGroup ? &viewGroup->options : nullptr);
    view_->SetGridRecord(viewGroup ? &viewGroup->grid : nullptr);
    document_->AttachView(browser_);
    document_->AttachView(property_);
    document_->AttachView(view_);
    document_->AttachView(transport_);
    document_->AttachView(status_);
    // New and Open make a new Simulation, which needs the check again.
    InstallAbortCheck();
    document_->NotifyViews(nullptr, ChangeFlag::AllViews);
}

void MainPanel::InstallAbortCheck() {
    if (Simulation* world = document_->World(); world != nullptr) world->stepCallback = AbortCheck;
}

void MainPanel::RemoveAbortCheck() {
    if (Simulation* world = document_->World()) world->stepCallback = nullptr;
}

// The file commands --------------------------------------------------------------------------

bool MainPanel::ClearProject() {
    if (document_ == nullptr) return false;
    if (ShowMessageBox("Warning", kClearQuestion, MessageBoxKind::Question) != 1) return false;
    document_->New();
    AttachDocument();
    return true;
}

// Open clears the project before it reads the file, so a file it refuses leaves the default
// project in its place. The document names a file it could not read; a newer version it
// refuses silently, so the window says why the default project came back.
void MainPanel::OpenProject() {
    if (document_ == nullptr) return;
    String chosen;
    if (RequestProjectFile(*this, "Open", String(), chosen) != FileRequestOutcome::Chosen) return;
    document_->Clear();
    const int32_t code = document_->Open(chosen);
    if (code != 0) document_->New();
    AttachDocument();
    if (code == kStreamVersionTooNew) ShowNewerVersion(chosen.Text());
}

void MainPanel::SaveProject() {
    if (document_ == nullptr) return;
    String name = document_->FileName();
    if (name.IsEmpty() && RequestProjectFile(*this, "Save", String(), name) != FileRequestOutcome::Chosen) return;
    (void)document_->SaveProject(name);
}

void MainPanel::SaveProjectAs() {
    if (document_ == nullptr) return;
    String chosen;
    if (RequestProjectFile(*this, "Save As", document_->FileName(), chosen) != FileRequestOutcome::Chosen) return;
    (void)document_->SaveProject(chosen);
}

// Layout and the splitter -----------------------------------------------------------------

void MainPanel::Layout(int32_t width, int32_t height) {
    const WindowGeometry& geometry = MainWindowGeometry();
    tiling_ = geometry.tile == 1 ? PaneTiling::SideBySide : PaneTiling::Stacked;
    const MainLayout layout = MainLayout::Compute(
        {width, height, DisplayMetrics().textHeight, tiling_, geometry.viewRatio, geometry.itemViewRatio});
    for (size_t index = 0; index < buttons_.size(); ++index) buttons_[index]->SetRect(layout.buttons[index]);
    property_->SetRect(layout.property);
    browser_->SetRect(layout.browser);
    view_->SetRect(layout.view);
    transport_->SetRect(layout.transport);
    status_->SetRect(layout.status);
}

// On the gap between the two panes, their edges included, along the whole boundary.
void MainPanel::BeginSplitterDrag(int32_t, Point point) {
    const Rect browser = browser_->GetRect();
    const Rect property = property_->GetRect();
    const Rect gap = tiling_ == PaneTiling::SideBySide
                         ? Rect{browser.right, property.left, browser.top, browser.bottom}
                         : Rect{browser.left, browser.right, browser.bottom, property.top};
    if (!gap.Contains(point)) return;
    splitterHeld_ = true;
    SetCapture();
}

void MainPanel::EndSplitterDrag(int32_t, Point) {
    ReleaseCapture();
    splitterHeld_ = false;
}

void MainPanel::DragSplitter(int32_t, Point point) {
    if (!splitterHeld_) return;
    const Rect browser = browser_->GetRect();
    const Rect property = property_->GetRect();
    Rect newBrowser = browser;
    Rect newProperty = property;
    if (tiling_ == PaneTiling::SideBySide) {
        const SplitBoundary split = DragBoundary(browser.left, property.right, point.x);
        newBrowser.right = split.nearEnd;
        newProperty.left = split.farStart;
    } else {
        const SplitBoundary split = DragBoundary(browser.top, property.bottom, point.y);
        newBrowser.bottom = split.nearEnd;
        newProperty.top = split.farStart;
    }
    if (newBrowser == browser && newProperty == property) return;
    // Hidden while they move, so that neither paints over the other's old place.
    browser_->SetHidden(true);
    property_->SetHidden(true);
    browser_->SetRect(newBrowser);
    property_->SetRect(newProperty);
    browser_->SetHidden(false);
    property_->SetHidden(false);
}
