/*
 * Runs a window of the host's panel service as the root of a control tree. Host events enter
 * through static callbacks that recover the Panel from the user data and send a message to it, or
 * to the control holding focus or capture. Calls to the host need both the service and a panel id,
 * and without them do nothing or return a fallback. RunModal joins the two directions: it opens
 * the panel, then serves timers, host events and posted messages until the close callback marks
 * the panel hidden.
 */
#include "ui/Panel.h"

#include "platform/PanelInput.h"
#include "ui/HostControl.h"
#include "ui/ToolkitServices.h"

namespace {

// The host positions a window at x <= 1 or y <= 2 with its frame inside the reported size.
constexpr int32_t kFramedLeft = 1;
constexpr int32_t kFramedTop = 2;

const PanelServices* Panels() { return ToolkitServices::Panels(); }

// The cast from void* adjusts nothing, so the user data must have been stored as a Panel*, as
// InstallCallbacks does.
Panel* PanelOf(void* userData) { return static_cast<Panel*>(userData); }

void SetControlInteger(NativeControl* control, ControlTag tag, int32_t value) {
    NativeValue record{};
    record.type = NativeValueType::Integer;
    record.integer = value;
    control->functions->set(control, tag, &record);
}

// Keys go to the focus control when it lies in this panel; a focus left in another panel
// must not take this panel's keys.
Control* KeyTarget(Panel* panel) {
    Control* focus = Control::FocusControl();
    return focus && focus->TopControl() == panel ? focus : panel;
}

}  // namespace

// focusBefore_ is initialised ahead of the body because KillFocus below would lose the control it
// records.
Panel::Panel(GlobalLookup lookup) : Control(nullptr), focusBefore_(FocusControl()) {
    // The lookup has to be in place before Panels() is asked for the service.
    ToolkitServices::SetLookup(lookup ? lookup : ToolkitServices::Lookup());
    StoreHidden(true);
    SetNoErase(true);
    KillFocus();
    if (Control* capture = CaptureOwner()) capture->ReleaseCapture();
    const PanelServices* panels = Panels();
    NativePanel* panel = panels ? panels->create("<No Title>", panels) : nullptr;
    // Without a host panel the object stays usable but inert: PanelId is not set, and the methods
    // that reach the host test it first.
    if (panel == nullptr) {
        ReportMissingService();
        return;
    }
    SetPanelId(panel);
    // Fills hostX_, hostY_ and the stored rectangle from the new window; before SetPanelId it
    // would fall back to Control::GetRect.
    GetRect();
    InstallCallbacks();
    AddAreaControl();
}

Panel::~Panel() {
    // Host controls clear their native controls, which live only as long as the host panel.
    while (FirstChild()) delete FirstChild();
    DestroyHostPanel();
}

// Speaks up only when the service itself is absent; a failed create with the service present
// passes silently.
void Panel::ReportMissingService() {
    const InfoMessages* messages = ToolkitServices::Messages();
    if (messages && ToolkitServices::Panels() == nullptr)
        messages->info("Unable to activate global LWPanelServices", "     please add plugin lwpanels.p");
}

// The value is passed by address, so a tag that holds a pointer, such as the title or a callback,
// needs the address of a pointer variable.
void Panel::SetTag(PanelTag tag, const void* value) {
    if (Panels() && PanelId()) Panels()->set(PanelId(), tag, value);
}

void Panel::InstallCallbacks() {
    void* self = this;
    SetTag(PanelTag::UserData, &self);
    PanelCallback open = OnHostOpen, activate = OnHostActivate, close = OnHostClose;
    PanelDrawCallback draw = OnHostDraw;
    PanelKeyCallback key = OnHostKey, keyUp = OnHostKeyUp;
    PanelMouseCallback move = OnHostMouseMove, button = OnHostMouseButton;
    SetTag(PanelTag::OpenCallback, &open);
    SetTag(PanelTag::ActivateCallback, &activate);
    SetTag(PanelTag::DrawCallback, &draw);
    SetTag(PanelTag::CloseCallback, &close);
    SetTag(PanelTag::KeyCallback, &key);
    SetTag(PanelTag::KeyUpCallback, &keyUp);
    SetTag(PanelTag::MouseMoveCallback, &move);
    SetTag(PanelTag::MouseButtonCallback, &button);
}

// The drawing area: a native control that is never seen, through whose draw callback
// RedrawNow has the host paint a single control.
void Panel::AddAreaControl() {
    const NativeControlDescriptor descriptor{ControlKind::DrawingArea, 1, 1, nullptr};
    NativeControl* area = Panels()->addControl(PanelId(), kAreaControlType, &descriptor, "");
    if (area == nullptr) return;
    // One record carries both callbacks; the tag of each set call tells which of them is meant.
    NativeValue callbacks{};
    callbacks.drawCallback = OnAreaDraw;
    callbacks.eventCallback = OnAreaEvent;
    area->functions->set(area, ControlTag::DrawCallback, &callbacks);
    area->functions->set(area, ControlTag::EventCallback, &callbacks);
    // A zero size at a negative position keeps the area out of sight.
    SetControlInteger(area, ControlTag::X, -7);
    SetControlInteger(area, ControlTag::Y, -7);
    SetControlInteger(area, ControlTag::Width, 0);
    SetControlInteger(area, ControlTag::Height, 0);
    SetAreaControl(area);
}

// Messages -------------------------------------------------------------------------------

int32_t Panel::Dispatch(const Message& message) {
    // Ids from MsgPanelOK to MsgHostPanelClosed concern the panel itself and skip
    // Control::Dispatch. The test relies on their numeric order: an id added between the two ends
    // takes this path as well.
    if (message.id >= MsgPanelOK && message.id <= MsgHostPanelClosed) return Handle(message);
    return Control::Dispatch(message);
}

int32_t Panel::Handle(const Message& message) {
    int32_t count = Control::Handle(message);
    switch (message.id) {
    case MsgPanelOK: OnOK(); return count + 1;
    case MsgPanelCancel: OnCancel(); return count + 1;
    case MsgPanelActivated: OnActivate(); return count + 1;
    case MsgPanelOpened: OnOpened(); return count + 1;
    default: return count;
    }
}

bool Panel::OnKeyDown(int32_t key) {
    if (key != kKeyEnter && key != kKeyEscape) return Control::OnKeyDown(key);
    // Set before Close so that ClosedResult finds it; Enter resets it, which lets the host's
    // result count.
    escapeClosed_ = key == kKeyEscape;
    Close();
    return true;
}

void Panel::OnActivate() {
    if (!IsShown()) return;
    if (Control* capture = CaptureOwner()) capture->ReleaseCapture();
    Invalidate();
    RequestRedraw();
}

void Panel::OnOpened() {
    if (Control* first = NextFocusable()) first->SetFocus();
}

// Geometry --------------------------------------------------------------------------------

Rect Panel::GetRect() {
    if (!Panels() || !PanelId()) return Control::GetRect();
    int32_t width = 0;
    int32_t height = 0;
    Panels()->get(PanelId(), PanelTag::X, &hostX_);
    Panels()->get(PanelId(), PanelTag::Y, &hostY_);
    Panels()->get(PanelId(), PanelTag::Width, &width);
    Panels()->get(PanelId(), PanelTag::Height, &height);
    // Edges are inclusive: a window 200 wide at x = 50 gets right = 199, but at x = 1 it gets 1 +
    // 200 - 1 = 200.
    Rect rect{0, width - 1, 0, height - 1};
    if (hostX_ <= kFramedLeft) rect.right = hostX_ + width - 1;
    if (hostY_ <= kFramedTop) rect.bottom = hostY_ + height - 1;
    StoreRect(rect);
    return rect;
}

void Panel::SetRect(const Rect& rect) {
    int32_t width = rect.Width();
    int32_t height = rect.Height();
    // Takes off what GetRect added, so reading a rectangle and writing it back does not make the
    // window grow.
    if (hostX_ <= kFramedLeft) width -= hostX_;
    if (hostY_ <= kFramedTop) height -= hostY_;
    SetTag(PanelTag::X, &hostX_);
    SetTag(PanelTag::Y, &hostY_);
    SetTag(PanelTag::Width, &width);
    SetTag(PanelTag::Height, &height);
    // Only the size of the argument counts; the stored rectangle is shifted to start at 0, 0.
    Control::SetRect(rect.Offset(-rect.left, -rect.top));
}

void Panel::MoveBy(int32_t dx, int32_t dy) { SetRect(GetRect().Offset(dx, dy)); }

// A GetRect before the next SetRect reads the host's position again and undoes this; MoveBy makes
// such a call.
void Panel::ResetPosition() {
    hostX_ = kFramedLeft;
    hostY_ = kFramedTop;
}

// The host ----------------------------------------------------------------------------------

int32_t Panel::Version() const {
    int32_t version = 0;
    if (Panels() && PanelId()) Panels()->get(PanelId(), PanelTag::Version, &version);
    return version;
}

void Panel::SetTitle(const char* title) { SetTag(PanelTag::Title, &title); }

void Panel::RequestRedraw() {
    if (Panels() && PanelId()) Panels()->draw(PanelId(), PanelDrawMode::Full);
}

void Panel::RenderHost() {
    if (Panels() && PanelId()) Panels()->draw(PanelId(), PanelDrawMode::Controls);
}

int32_t Panel::Open() { return OpenWithFlags(buttons_ == PanelButtons::OkAndCancel ? kPanelOpenWithCancel : kPanelOpenOkOnly); }

int32_t Panel::OpenWithFlags(uint32_t flags) {
    if (!Panels() || !PanelId()) return -1;
    const int32_t result = Panels()->open(PanelId(), flags);
    // Sent at once, so the first focusable control has been given the focus by the time Open
    // returns.
    if (result != 0) Send(this, {MsgPanelOpened});
    return result;
}

// Asks the host only; the panel becomes hidden when OnHostClose runs.
void Panel::Close() {
    if (Panels() && PanelId()) Panels()->close(PanelId());
}

void Panel::HandleHostEvents(uint32_t flags) {
    if (Panels() && PanelId()) Panels()->handle(PanelId(), flags);
}

void Panel::DestroyHostPanel() {
    // Kept in a local because destroy and ReleaseRetainedTexts still need the handle after
    // ForgetHostHandles.
    NativePanel* panel = PanelId();
    if (panel == nullptr) return;
    // Children that outlive the host panel must not reach its native controls.
    ForgetHostHandles();
    if (Panels()) Panels()->destroy(panel);
    HostControl::ReleaseRetainedTexts(panel);
}

// The modal loop ----------------------------------------------------------------------------

void Panel::PumpTimers() {
    const SystemCalls* system = ToolkitServices::System();
    NativeWindow* window = HostWindow();
    TimerMessage tick{};
    while (system && window && system->peekTimerMessage(window, &tick)) {
        DispatchTimer(tick.timerId);
        HandleHostEvents(kPanelHandleNoWait);
    }
    // Host events get a turn even when no tick was waiting, or when there is no window to ask for
    // ticks.
    HandleHostEvents(kPanelHandleNoWait);
}

// Reading consumes the Escape flag, so one Escape yields 0 for one run and does not mask the
// result of the next.
int32_t Panel::ClosedResult() const {
    if (escapeClosed_) {
        escapeClosed_ = false;
        return 0;
    }
    int32_t result = 0;
    if (Panels() && PanelId()) Panels()->get(PanelId(), PanelTag::Result, &result);
    return result;
}

int32_t Panel::RunModal() {
    Control* focus = FocusControl();
    // A focus in another panel replaces the one noted at construction; with no focus at all the
    // earlier note stands.
    if (focus && focus->TopControl() != this) focusBefore_.Set(focus);
    int32_t result = -1;
    // A host that cannot show the panel answers 0; without a host panel Open answers -1.
    if (Open() <= 0) {
        RestoreFocus();
        return -1;
    }
    while (result < 0 && !IsHidden()) {
        PumpTimers();
        // The call returns how many records remain: with three queued it gives 2, 1, 0, and all
        // three are delivered. The check before each delivery stops as soon as a message closes
        // the panel, leaving the rest queued for whichever loop runs next.
        while (IsShown() && DispatchPostedMessages(PostedDelivery::One) > 0) {
        }
        if (IsHidden()) {
            result = ClosedResult();
            // The handlers run before RestoreFocus, while focusBefore_ is still set.
            Send(this, {result != 0 ? MsgPanelOK : MsgPanelCancel});
            break;  // the run is over: waiting for another event would only delay the caller
        }
        // Reached with the posted queue drained; waiting earlier would leave records undelivered
        // until some event arrived.
        if (const SystemCalls* system = ToolkitServices::System()) system->waitMessage();
    }
    RestoreFocus();
    return result;
}

void Panel::RestoreFocus() {
    Control* before = focusBefore_.Get();
    // Cleared before SetFocus, so the reference is used for one restore only.
    focusBefore_.Set(nullptr);
    if (before && before->IsShown() && before->IsEnabled() && before->IsFocusable()) before->SetFocus();
}

// Host callbacks ----------------------------------------------------------------------------

void Panel::OnHostOpen(NativePanel*, void* userData) {
    Panel* panel = PanelOf(userData);
    // Shown first, so handlers of the message already see the panel as visible.
    panel->SetHidden(false);
    Send(panel, {MsgHostPanelOpened});
}

void Panel::OnHostActivate(NativePanel*, void* userData) { Send(PanelOf(userData), {MsgPanelActivated}); }

void Panel::OnHostDraw(NativePanel*, void* userData, PanelDrawMode) {
    Panel* panel = PanelOf(userData);
    // Whatever the draw mode, the whole panel is marked for painting before the paint message goes
    // out.
    panel->Invalidate();
    Send(panel, {MsgPaint});
}

void Panel::OnHostClose(NativePanel*, void* userData) {
    Panel* panel = PanelOf(userData);
    // Handlers still find the panel shown and the focus in place; hiding it afterwards is what
    // ends RunModal's loop.
    Send(panel, {MsgHostPanelClosed});
    KillFocus();
    panel->SetHidden(true);
}

void Panel::OnHostKey(NativePanel*, void* userData, int32_t key) {
    Panel* panel = PanelOf(userData);
    // The key is narrowed to 16 signed bits, so 65537 would arrive as 1.
    Send(KeyTarget(panel), {MsgKeyDown, static_cast<int16_t>(key)});
}

void Panel::OnHostKeyUp(NativePanel*, void* userData, int32_t key) {
    Panel* panel = PanelOf(userData);
    Send(KeyTarget(panel), {MsgKeyUp, static_cast<int16_t>(key)});
}

void Panel::OnHostMouseMove(NativePanel*, void* userData, int32_t flags, int32_t x, int32_t y) {
    // The message carries the address of this local, so it must be sent, not posted, and a handler
    // must not keep the pointer.
    Point point{x, y};
    // A capture owner gets the moves in place of the panel, with the coordinates unchanged.
    Control* target = CaptureOwner() ? CaptureOwner() : PanelOf(userData);
    Send(target, {MsgMouseMove, flags, PointerArg(&point)});
}

void Panel::OnHostMouseButton(NativePanel*, void* userData, int32_t flags, int32_t x, int32_t y) {
    Point point{x, y};
    // Unlike moves, button events go to the panel even while a control holds the capture.
    Send(PanelOf(userData), {MsgMouseButton, flags, PointerArg(&point)});
}

int32_t Panel::OnAreaDraw(NativeControl*, void* userData, ControlDrawMode) {
    // Here the user data is the Control to paint, not the Panel; null means there is nothing to
    // paint.
    return userData ? Send(static_cast<Control*>(userData), {MsgPaint}) : 0;
}

int32_t Panel::OnAreaEvent(NativeControl*, void*) { return 0; }
