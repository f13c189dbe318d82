/*
 * Keeps the host's panels and connects the plug-in's function table to them. The table's static
 * functions reach the service through active_ or through the panel they are given. panels_ owns
 * the panels, while openOrder_ lists the open ones, and the last of these gets the input. Input
 * from windows or a script is only queued here; PrepareWait tells the idle wait whether there is
 * something to handle. callDepth_ puts off freeing a destroyed panel until the outermost entry
 * point returns.
 */
#include "host/panels/PanelService.h"

#include <algorithm>
#include <cassert>

#include "host/panels/GLOffscreen.h"
#include "host/panels/NativePanel.h"
#include "host/panels/PanelDrawing.h"
#include "host/panels/PanelFont.h"
#include "host/panels/PanelPng.h"
#include "host/panels/X11Windows.h"

PanelService* PanelService::active_ = nullptr;

// Filled by position, so the entries must keep the order of the fields of PanelServices.
const PanelServices PanelService::kTable = {CreatePanel, Destroy, Open,       Handle,
                                            Draw,        Close,   Get,        Set,
                                            AddControl,  &PanelDrawing::kTable};

PanelCallScope::PanelCallScope(NativePanel& panel) : service_(panel.Service()) { service_.EnterCall(); }

// Goes through the service and not the panel, which may have been destroyed during the call and is
// then freed by LeaveCall.
PanelCallScope::~PanelCallScope() { service_.LeaveCall(); }

std::unique_ptr<PanelService> PanelService::Create(const PanelServiceOptions& options, std::string& error) {
    assert(active_ == nullptr && "one panel service at a time");
    std::unique_ptr<PanelService> service(new PanelService);
    service->font_ = PanelFont::Load(options.fontPath.empty() ? PanelFont::Locate() : options.fontPath, error);
    if (!service->font_) return nullptr;
    service->gl_ = GLOffscreen::Create(error);
    if (!service->gl_) return nullptr;
    if (options.windows == PanelWindows::X11) {
        service->windows_ = X11Windows::Connect(error);
        if (!service->windows_) return nullptr;
    }
    service->metrics_.textHeight = service->font_->Height();
    service->windowDestroyed_ = options.windowDestroyed;
    // Set last: when something above fails, the unfinished service is deleted and active_ stays
    // null.
    active_ = service.get();
    return service;
}

PanelService::~PanelService() {
    // No callbacks from here on: the plug-in may be gone already.
    for (std::unique_ptr<NativePanel>& panel : panels_) panel->Doom();
    // Freed here, while openOrder_ still exists; member destruction alone would take that list
    // away before the panels.
    panels_.clear();
    if (active_ == this) active_ = nullptr;
}

NativePanel* PanelService::ActivePanel() const { return openOrder_.empty() ? nullptr : openOrder_.back(); }

NativePanel* PanelService::FindPanel(const std::string& title) const {
    // A destroyed panel can stay in panels_ until the running call returns, so doomed ones are
    // passed over.
    for (const std::unique_ptr<NativePanel>& panel : panels_)
        if (!panel->IsDoomed() && panel->Title() == title) return panel.get();
    return nullptr;
}

bool PanelService::QueueInput(const PanelEvent& event) {
    NativePanel* panel = ActivePanel();
    if (panel == nullptr) return false;
    panel->QueueEvent(event);
    return true;
}

void PanelService::CancelAll() {
    // PrepareWait looks only at the active panel's events, so a lower panel's cancel does not wake
    // the wait until those above it have closed.
    for (NativePanel* panel : openOrder_) panel->QueueEvent({.kind = PanelEventKind::HostCancel});
}

bool PanelService::WriteScreenshot(const NativePanel& panel, const std::string& path, std::string& error) const {
    return WritePng(panel.WindowImage(), path, error);
}

bool PanelService::PrepareWait() {
    // Polling comes before the check, so input that has just arrived counts, and drawings are
    // presented before the host may block.
    PollWindows();
    PresentDrawn();
    NativePanel* panel = ActivePanel();
    bool wake = stateChanged_ || (panel && panel->HasEvents());
    // Cleared once read, so that an old change does not keep later waits from blocking.
    stateChanged_ = false;
    return wake;
}

int PanelService::WaitDescriptor() const { return windows_ ? windows_->Descriptor() : -1; }

NativeWindow* PanelService::PumpedWindow() const {
    NativePanel* panel = ActivePanel();
    return panel ? panel->Window() : nullptr;
}

void PanelService::PollWindows() {
    if (!windows_) return;
    // A modal host: input for any window but the active panel's is dropped.
    windows_->Poll([this](NativePanel& panel, const PanelEvent& event) {
        if (&panel == ActivePanel()) panel.QueueEvent(event);
    });
}

void PanelService::PresentDrawn() {
    if (!windows_) return;
    for (NativePanel* panel : openOrder_)
        if (panel->TakeDrawn()) windows_->Present(*panel);
    windows_->Flush();
}

void PanelService::OnPanelOpened(NativePanel& panel) {
    openOrder_.push_back(&panel);
    panel.QueueEvent({.kind = PanelEventKind::Activate});
    stateChanged_ = true;
    if (windows_) windows_->Show(panel);
}

void PanelService::OnPanelClosed(NativePanel& panel) {
    // Asked before the erase takes the panel out of the list. With A opened before B, closing B
    // sends A an Activate; closing A leaves B active and sends nothing.
    bool wasActive = ActivePanel() == &panel;
    std::erase(openOrder_, &panel);
    if (wasActive && ActivePanel()) ActivePanel()->QueueEvent({.kind = PanelEventKind::Activate});
    stateChanged_ = true;
    if (windows_) windows_->Hide(panel);
}

void PanelService::OnPanelGeometry(NativePanel& panel) {
    if (windows_) windows_->Update(panel);
}

void PanelService::OnPanelRetitled(NativePanel& panel) {
    if (windows_) windows_->Update(panel);
}

// The outermost call frees the panels destroyed while it ran.
void PanelService::LeaveCall() {
    assert(callDepth_ > 0);
    // A callback may destroy its own panel while Handle runs on it: at depth 1 DestroyPanel only
    // dooms it, and the drop to 0 frees it. A nested call returning from 2 to 1 frees nothing.
    if (--callDepth_ > 0) return;
    std::erase_if(panels_, [](const std::unique_ptr<NativePanel>& panel) { return panel->IsDoomed(); });
}

bool PanelService::Owns(const NativePanel* panel) const {
    return std::any_of(panels_.begin(), panels_.end(),
                       [panel](const std::unique_ptr<NativePanel>& owned) { return owned.get() == panel; });
}

void PanelService::DestroyPanel(NativePanel* panel) {
    // Owns compares addresses without reading the panel, so it must come before IsDoomed. A second
    // destroy ends here, and windowDestroyed_ is told once.
    if (!Owns(panel) || panel->IsDoomed()) return;
    panel->Doom();
    if (windows_) windows_->Forget(*panel);
    if (windowDestroyed_) windowDestroyed_(panel->Window());
    if (callDepth_ == 0)
        std::erase_if(panels_, [panel](const std::unique_ptr<NativePanel>& owned) { return owned.get() == panel; });
}

NativePanel* PanelService::CreatePanel(const char* title, const PanelServices*) {
    if (active_ == nullptr) return nullptr;
    // The vector holds pointers, so the address returned stays valid when it grows. The service
    // keeps ownership.
    active_->panels_.push_back(std::make_unique<NativePanel>(*active_, title ? title : ""));
    return active_->panels_.back().get();
}

void PanelService::Destroy(NativePanel* panel) {
    if (active_ && panel) active_->DestroyPanel(panel);
}

int32_t PanelService::Open(NativePanel* panel, uint32_t flags) {
    if (panel == nullptr) return 0;
    PanelCallScope scope(*panel);
    return panel->Open(flags);
}

// Never waits, whatever the flags: the plug-in runs its own loop and waits through
// "System Calls".
void PanelService::Handle(NativePanel* panel, uint32_t) {
    if (panel == nullptr) return;
    PanelCallScope scope(*panel);
    // Window input joins the queue first, so that this same call can handle it.
    panel->Service().PollWindows();
    panel->Handle();
}

void PanelService::Draw(NativePanel* panel, PanelDrawMode mode) {
    if (panel == nullptr) return;
    PanelCallScope scope(*panel);
    panel->Draw(mode);
}

// Closed by the plug-in: it has accepted what the panel shows.
void PanelService::Close(NativePanel* panel) {
    if (panel == nullptr) return;
    PanelCallScope scope(*panel);
    panel->Close(PanelResult::Confirmed);
}

void PanelService::Get(NativePanel* panel, PanelTag tag, void* destination) {
    if (panel) panel->Get(tag, destination);
}

void PanelService::Set(NativePanel* panel, PanelTag tag, const void* value) {
    if (panel) panel->Set(tag, value);
}

NativeControl* PanelService::AddControl(NativePanel* panel, const char* typeName,
                                        const NativeControlDescriptor* descriptor, const char* label) {
    return panel ? panel->AddControl(typeName, descriptor, label) : nullptr;
}
