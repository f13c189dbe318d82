/*
 * Routes messages through a tree of controls and repaints, times and draws for them through the
 * host's function tables. Dispatch picks a path by kind of message: paint goes down to the
 * children, mouse input to the innermost control under the point or to the capture owner, keys
 * climb to the parent and notifications to the owner, while Handle is where a control reacts. A
 * non-zero count means handled and ends the search. Controls share one focus, one capture, one
 * timer list and one last release. Repainting takes two steps: Invalidate marks a subtree dirty,
 * then RequestRedraw or RedrawNow gets it painted.
 */
#include "ui/Control.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/PanelInput.h"
#include "ui/ToolkitServices.h"

namespace {

constexpr uint32_t kFirstTimerId = 100;
// Two releases of the same buttons at the same point closer than this are a double click.
constexpr int64_t kDoubleClickMs = 400;

// The window is kept with the timer because killing it needs the window it was set on, and the
// control may have lost its panel by then.
struct TimerRecord {
    uint32_t id;
    Control* control;
    NativeWindow* window;
};

// The last release, for the double-click rule; time -1 means none yet.
struct ReleaseRecord {
    int64_t time = -1;
    int32_t flags = 0;
    Point point{-1, -1};
};

std::vector<TimerRecord>& Timers() {
    static std::vector<TimerRecord> timers;
    return timers;
}

// Counts up even when starting a timer fails, so an identifier is not handed out twice. Starting
// above 0 leaves 0 free to mean failure.
uint32_t nextTimerId = kFirstTimerId;
ReleaseRecord lastRelease;

bool IsPress(int32_t flags) { return (flags & kMousePress) != 0; }

bool IsPrimaryOnly(int32_t flags) { return (flags & kMousePrimary) && !(flags & kMouseSecondary); }

// The button message for a press or release, or 0 when the flags name no button. The
// double click follows: press + 1 is the release, release - 2 the double click.
MessageId ButtonCode(int32_t flags) {
    const bool primary = flags & kMousePrimary;
    const bool secondary = flags & kMouseSecondary;
    MessageId press = 0;
    if (primary && secondary) press = MsgBothPress;
    else if (secondary) press = MsgSecondaryPress;
    else if (primary) press = MsgPrimaryPress;
    if (press == 0) return 0;
    return IsPress(flags) ? press : press + 1;
}

Control* TopOf(Control* control) {
    while (control->ParentControl()) control = control->ParentControl();
    return control;
}

bool CanEnter(const Control* control) { return control->IsShown() && control->IsEnabled(); }

bool CanTakeFocus(const Control* control) { return CanEnter(control) && control->IsFocusable(); }

// These casts are unchecked: they hold only while the nodes linked into a control tree are
// themselves Controls.
Control* FirstChildOf(const Control* control) { return static_cast<Control*>(control->FirstChild()); }
Control* LastChildOf(const Control* control) { return static_cast<Control*>(control->LastChild()); }
Control* NextSiblingOf(const Control* control) { return static_cast<Control*>(control->NextSibling()); }
Control* PreviousSiblingOf(const Control* control) { return static_cast<Control*>(control->PreviousSibling()); }

// One step of the Tab walk: into the children of a control that can be entered, else on to
// the next sibling of it or of its nearest ancestor that has one; the top when none has.
Control* StepForward(Control* current, Control* top) {
    // Children of a hidden or disabled control are skipped as a group. With a top holding A (a1,
    // a2) and B, the walk goes top, A, a1, a2, B and back to the top; with A hidden it goes top,
    // A, B, and the caller rejects A itself.
    if (current == top || CanEnter(current))
        if (Control* child = FirstChildOf(current)) return child;
    for (Control* at = current; at && at != top; at = at->ParentControl())
        if (Control* sibling = NextSiblingOf(at)) return sibling;
    return top;
}

// The last control of a subtree in Tab order.
Control* DeepestLast(Control* control) {
    // Stops at a control that cannot be entered and returns that control, not its children, which
    // mirrors what StepForward skips.
    while (CanEnter(control))
        if (Control* child = LastChildOf(control)) control = child;
        else break;
    return control;
}

// The exact reverse of StepForward.
Control* StepBackward(Control* current, Control* top) {
    // For a top holding A (a1, a2) and B this gives B, a2, a1, A, top. A parent comes after its
    // children here because it comes before them going forward.
    if (current == top) return DeepestLast(top);
    if (Control* sibling = PreviousSiblingOf(current)) return DeepestLast(sibling);
    return current->ParentControl();
}

// Walks the tree from start until a control can take the focus. The walk passes the top at
// most once more after it started: a start the walk cannot reach again (inside a hidden
// part of the tree) would otherwise circle for ever.
template <class Step>
Control* FindFocusable(Control* start, Step step) {
    // The start is never returned, because reaching it again ends the loop, and neither is the
    // top, which only counts the wrap. A null result means no other control can take the focus.
    Control* top = TopOf(start);
    if (!CanEnter(top)) return nullptr;
    bool wrapped = false;
    for (Control* current = step(start, top); current != start; current = step(current, top)) {
        if (current == top) {
            if (wrapped) return nullptr;
            wrapped = true;
            continue;
        }
        if (CanTakeFocus(current)) return current;
    }
    return nullptr;
}

const PanelServices* Panels() { return ToolkitServices::Panels(); }

// A ControlRef registers itself here on construction, so the list exists before any reference does
// and, for static references, is destroyed after them.
std::vector<ControlRef*>& LiveRefs() {
    static std::vector<ControlRef*> refs;
    return refs;
}

}  // namespace

ControlRef::ControlRef(Control* control) : control_(control) { LiveRefs().push_back(this); }

ControlRef::~ControlRef() { std::erase(LiveRefs(), this); }

// Only clears the pointers: the references stay registered until their own destructors run, so
// they can be asked later and answer null.
void ControlRef::Forget(const Control* control) {
    for (ControlRef* ref : LiveRefs())
        if (ref->control_ == control) ref->control_ = nullptr;
}

// Construction and geometry -------------------------------------------------------------

Control::Control(Control* parent) : MessageNode(parent), owner_(parent) {
    // The host handles are copied from the parent, so a control built under a parent that has none
    // cannot draw or start timers until it is given some.
    if (parent) {
        panel_ = parent->panel_;
        area_ = parent->area_;
    }
    clipBox_ = LocalBounds();
}

// Deleting the first child until none is left relies on each child unlinking itself from this node
// as it is destroyed.
Control::~Control() {
    // The children go while this is still a Control: their destructors may look at it.
    while (FirstChild()) delete FirstChild();
    // Focus and capture are dropped silently, with no message to this control or its owner, since
    // the control can no longer handle one.
    if (focus_ == this) focus_ = nullptr;
    if (capture_ == this) capture_ = nullptr;
    // A record left behind would make DispatchTimer send to a deleted control.
    StopAllTimers();
    ControlRef::Forget(this);
    area_ = nullptr;
}

Control* Control::TopControl() { return TopOf(this); }

// Afterwards drawing calls do nothing, RedrawNow returns at once and HostWindow is null for the
// whole subtree. Running timers are untouched, as their records hold the window themselves.
void Control::ForgetHostHandles() {
    panel_ = nullptr;
    area_ = nullptr;
    for (Control* child = FirstChildOf(this); child; child = NextSiblingOf(child)) child->ForgetHostHandles();
}

// Moves the control in the tree and takes the handles of the new parent, or null without one. The
// owner is not changed here: whoever needs a new one calls SetOwner.
void Control::SetParent(MessageNode* parent) {
    assert((parent == nullptr || dynamic_cast<Control*>(parent)) && "a control's parent is a control");
    MessageNode::SetParent(parent);
    Control* control = static_cast<Control*>(parent);
    panel_ = control ? control->panel_ : nullptr;
    area_ = control ? control->area_ : nullptr;
}

// Returns the previous owner so that a caller can put it back.
Control* Control::SetOwner(Control* owner) {
    Control* previous = owner_;
    owner_ = owner;
    return previous;
}

Rect Control::GetRect() { return rect_; }

// The new rectangle is stored and the clip box reset before any message goes out, so handlers
// already see the new geometry. A move is reported before a resize, and each only if that part
// changed. The messages point at locals of this call: a handler that needs the values later must
// copy them.
void Control::SetRect(const Rect& rect) {
    const Rect old = rect_;
    rect_ = rect;
    ResetClipBox();
    if (old.left != rect.left || old.top != rect.top) {
        Point origin{rect.left, rect.top};
        Send(this, {MsgMoved, PointerArg(&origin)});
    }
    if (old.Width() != rect.Width() || old.Height() != rect.Height()) {
        Size size{rect.Width(), rect.Height()};
        Send(this, {MsgResized, PointerArg(&size)});
    }
}

// Each rectangle is relative to its parent, so the offsets add up along the ancestors. A control
// at (5, 5) in a parent at (10, 20) has its origin at panel point (15, 25).
Point Control::LocalToPanel(Point point) const {
    for (const Control* at = this; at; at = at->ParentControl()) {
        point.x += at->rect_.left;
        point.y += at->rect_.top;
    }
    return point;
}

Rect Control::LocalToPanel(Rect rect) const {
    const Point origin = LocalToPanel(Point{0, 0});
    return rect.Offset(origin.x, origin.y);
}

Point Control::PanelToLocal(Point point) const {
    const Point origin = LocalToPanel(Point{0, 0});
    return {point.x - origin.x, point.y - origin.y};
}

Rect Control::PanelToLocal(Rect rect) const {
    const Point origin = LocalToPanel(Point{0, 0});
    return rect.Offset(-origin.x, -origin.y);
}

// Both edges are inclusive: a control 10 wide contains x from 0 to 9.
bool Control::ContainsPoint(Point local) const {
    return 0 <= local.x && local.x <= rect_.right - rect_.left && 0 <= local.y && local.y <= rect_.bottom - rect_.top;
}

// Right and bottom are the last pixels inside, hence the minus one: width 10 at left 5 gives right
// 14.
void Control::SetWidth(int32_t width) {
    Rect rect = GetRect();
    rect.right = rect.left + width - 1;
    SetRect(rect);
}

void Control::SetHeight(int32_t height) {
    Rect rect = GetRect();
    rect.bottom = rect.top + height - 1;
    SetRect(rect);
}

void Control::MoveTo(int32_t x, int32_t y) {
    const Rect rect = GetRect();
    SetRect(rect.Offset(x - rect.left, y - rect.top));
}

void Control::Resize(int32_t width, int32_t height) {
    const Rect rect = GetRect();
    SetRect({rect.left, rect.left + width - 1, rect.top, rect.top + height - 1});
}

// State ---------------------------------------------------------------------------------

bool Control::IsShown() const {
    // One hidden ancestor hides everything below it, whatever the flags of the controls
    // themselves.
    for (const Control* at = this; at; at = at->ParentControl())
        if (at->hidden_) return false;
    return true;
}

void Control::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    // Must run before hidden_ changes, because IsShown would then be false. Only a control that is
    // really on the screen leaves pixels to erase.
    if (hidden && eraseState_ == EraseState::Painted && IsShown()) eraseState_ = EraseState::MustErase;
    hidden_ = hidden;
    Send(this, {MsgHiddenChanged, hidden});
    Broadcast({MsgAncestorHidden, hidden});
    Invalidate();
    // Erasing is done at once: the paint of a hidden control in state MustErase fills its area
    // with the background. Other changes can wait for the deferred redraw.
    if (eraseState_ == EraseState::MustErase) RedrawNow();
    else RequestRedraw();
    // Comes last because the test whether a control can be entered needs the new hidden_ value.
    LoseFocusAndCapture();
}

int32_t Control::SetEnabled(int32_t value) {
    const int32_t previous = enabled_;
    if (value == previous) return previous;
    Invalidate();
    // The value is not stored here but by Control::Handle on receiving this message, and Dispatch
    // passes it on to the children, which store it too. An override of Handle must therefore call
    // the base for this message.
    Send(this, {MsgEnabledChanged, value});
    RequestRedraw();
    // Has to follow the message above, which is what changes the enabled state being tested.
    if (capture_ && !capture_->IsEnabled()) capture_ = nullptr;
    return previous;
}

void Control::LoseFocusAndCapture() {
    // The focus moves on as with Tab; only when the walk finds no other control is it dropped
    // altogether.
    if (HasFocus() && !CanEnter(this)) {
        if (Control* next = NextFocusable(this)) next->SetFocus();
        else KillFocus();
    }
    // Also when an ancestor was hidden: a capture owner that cannot be seen must not keep
    // every mouse message.
    if (capture_ && !CanEnter(capture_)) capture_ = nullptr;
}

// Children are marked too, because painting this control fills its background over them. Nothing
// is drawn here.
void Control::Invalidate() {
    dirty_ = true;
    for (Control* child = FirstChildOf(this); child; child = NextSiblingOf(child)) child->Invalidate();
}

// Focus and capture ---------------------------------------------------------------------

Control* Control::SetFocus() {
    Control* previous = focus_;
    if (previous == this) return previous;
    // The old control is told of its loss, repainted and its owner notified before the new one
    // gains the focus. Its former holder is passed along with the gain message.
    KillFocus();
    focus_ = this;
    Send(this, {MsgFocusGained, PointerArg(previous)});
    Invalidate();
    RedrawNow();
    NotifyOwner(MsgFocusGained);
    return previous;
}

void Control::KillFocus() {
    Control* old = focus_;
    if (old == nullptr) return;
    // Cleared before the message, so that the handler and the repaint already see the control
    // without focus.
    focus_ = nullptr;
    Send(old, {MsgFocusLost});
    old->Invalidate();
    old->RedrawNow();
    old->NotifyOwner(MsgFocusLost);
}

// Replaces any other holder without telling it; the caller gets the previous one back.
Control* Control::SetCapture() {
    Control* previous = capture_;
    capture_ = this;
    return previous;
}

// Only the holder can release, so a control that has already lost the capture to another does not
// take it away from that one.
bool Control::ReleaseCapture() {
    if (capture_ != this) return false;
    capture_ = nullptr;
    return true;
}

// A null start means the walk begins at this control.
Control* Control::NextFocusable(Control* start) { return FindFocusable(start ? start : this, StepForward); }

Control* Control::PreviousFocusable(Control* start) { return FindFocusable(start ? start : this, StepBackward); }

// Keys ----------------------------------------------------------------------------------

bool Control::OnKeyDown(int32_t key) {
    // Tab counts as handled even when no control could take the focus, so it does not climb to the
    // parent. Without a focused control the walk starts from this one.
    if (key != kKeyTab) return false;
    Control* focus = FocusControl();
    Control* next = (Qualifiers() & kQualifierShift) ? PreviousFocusable(focus) : NextFocusable(focus);
    if (next) next->SetFocus();
    return true;
}

bool Control::OnKeyUp(int32_t) { return false; }

// Reads 0, no qualifier pressed, when there is no panel to ask.
int32_t Control::Qualifiers() const {
    int32_t qualifiers = 0;
    if (Panels() && panel_) Panels()->get(panel_, PanelTag::Qualifiers, &qualifiers);
    return qualifiers;
}

// Messages ------------------------------------------------------------------------------

int32_t Control::Handle(const Message& message) {
    int32_t count = MessageNode::Handle(message);
    switch (message.id) {
    case MsgKeyDown: {
        // One key-down message runs both hooks, and each that returns true adds one to the count.
        const auto key = static_cast<int32_t>(message.param);
        count += OnKeyDown(key);
        count += OnKeyUp(key);
        break;
    }
    case MsgEnabledChanged:
        StoreEnabled(static_cast<int32_t>(message.param));
        count += 1;
        break;
    case MsgDeferredRedraw:
        Redraw();
        count += 1;
        break;
    default:
        break;
    }
    return count;
}

int32_t Control::Dispatch(const Message& message) {
    switch (message.id) {
    case MsgPaint:
        return DispatchPaint(message);
    case MsgMouseMove:
    case MsgMouseButton:
        return DispatchMouse(message);
    case MsgKeyDown:
    case MsgKeyUp:
        return DispatchKey(message);
    case MsgEnabledChanged:
    case MsgAncestorHidden:
        // Handled here first, then by the descendants, so a parent has the new state before its
        // children hear of it.
        return Handle(message) + Broadcast(message);
    // An unhandled notification goes to the owner, whose Dispatch does the same, so it climbs the
    // chain of owners until one handles it.
    case MsgNotify: {
        const int32_t count = Handle(message);
        return count == 0 && owner_ ? Send(owner_, message) : count;
    }
    case MsgPrimaryDoubleClick:
    case MsgPrimaryPress:
    case MsgPrimaryRelease:
    case MsgSecondaryDoubleClick:
    case MsgSecondaryPress:
    case MsgSecondaryRelease:
    case MsgBothDoubleClick:
    case MsgBothPress:
    case MsgBothRelease: {
        // The owner hears of every button message, even one the control handled itself; the count
        // reports the control's own handling alone.
        const int32_t count = Handle(message);
        NotifyOwner(message.id);
        return count;
    }
    default:
        return Handle(message);
    }
}

int32_t Control::DispatchPaint(const Message& message) {
    int32_t count = 0;
    if (dirty_) {
        // Cleared before painting, so that an Invalidate made by the handler is kept for the next
        // paint.
        dirty_ = false;
        if (IsShown()) {
            eraseState_ = EraseState::Painted;
            if (!noErase_) FillRect(LocalBounds(), Palette::Background);
            // The background comes first and the handler draws over it. Controls that set noErase_
            // must cover their whole area themselves.
            count += Handle(message);
        } else if (eraseState_ == EraseState::MustErase) {
            eraseState_ = EraseState::Painted;
            FillRect(LocalBounds(), Palette::Background);
        }
    }
    // The children are visited even when this control was clean, since each keeps its own dirty
    // flag.
    if (IsShown()) count += Broadcast(message);
    return count;
}

// The point arrives in the parent's coordinates, or in panel coordinates at the capture
// owner, which every mouse message reaches first while it holds the capture.
int32_t Control::DispatchMouse(const Message& message) {
    // Redirected before any conversion, so the point is still in the panel coordinates the capture
    // branch expects.
    if (capture_ && capture_ != this) return Send(capture_, message);
    const Point point = *message.DataAs<const Point>();
    if (capture_ == this) {
        if (!CanEnter(this)) return 0;
        return DispatchHit(message, PanelToLocal(point));
    }
    if (!IsShown()) return 0;
    // A point (15, 22) for a control at (10, 20) becomes (5, 2), which is in turn the parent's
    // coordinate for the children.
    Point local{point.x - rect_.left, point.y - rect_.top};
    // A disabled control gets no mouse input, and neither do its children, which are reached only
    // through it.
    if (!ContainsPoint(local) || !IsEnabled()) return 0;
    // Children come first, being on top. If none handles the message, this control is treated as
    // the one that was hit.
    if (int32_t count = SendToChildren({message.id, message.param, PointerArg(&local)})) return count;
    return DispatchHit(message, local);
}

// This control is the one under the mouse: its own handler first, then, for a button it
// left alone, the press, release and double-click messages.
int32_t Control::DispatchHit(const Message& message, Point local) {
    const auto flags = static_cast<int32_t>(message.param);
    // Calls Handle directly: sending the message would go through Dispatch and start the hit
    // search again.
    const int32_t count = Handle({message.id, message.param, PointerArg(&local)});
    if (message.id == MsgMouseMove) return count;
    if (count != 0) {
        // A control that handles the raw button message still gets the focus on a press, but no
        // press, release or double-click message follows.
        TakeFocusOnPress(flags);
        return count;
    }
    return DispatchButton(flags, local);
}

int32_t Control::DispatchButton(int32_t flags, Point local) {
    const MessageId code = ButtonCode(flags);
    if (code == 0) return 0;
    // The focus moves first, so the handler of the press runs with the focus already in place.
    TakeFocusOnPress(flags);
    // Sent through Dispatch and not straight to Handle, so that the owner is notified as well.
    int32_t count = Send(this, {code, flags, PointerArg(&local)});
    // A double click comes in addition to the second release, and after it.
    if (!IsPress(flags)) count += DispatchDoubleClick(flags, local);
    return count;
}

// A release at the same panel point with the same flags as the recorded one, less than
// kDoubleClickMs later, is a double click; the record is kept, so a third quick release
// gives another one.
int32_t Control::DispatchDoubleClick(int32_t flags, Point local) {
    const auto now = static_cast<int64_t>(ToolkitServices::Milliseconds());
    // Compared in panel coordinates, because the record is shared and local points of different
    // controls could coincide.
    const Point point = LocalToPanel(local);
    const int64_t elapsed = now - lastRelease.time;
    // With releases at 1000, 1300 and 1390 ms, the second and third are both measured from 1000
    // and both give a double click; one at 1500 is too late and becomes the new record. An elapsed
    // time of 0 or less also starts a new record.
    if (lastRelease.time >= 0 && lastRelease.point == point && lastRelease.flags == flags && 0 < elapsed &&
        elapsed < kDoubleClickMs)
        return Send(this, {ButtonCode(flags) - 2, flags, PointerArg(&local)});
    lastRelease = {now, flags, point};
    return 0;
}

void Control::TakeFocusOnPress(int32_t flags) {
    // Only a press of the primary button alone moves the focus, and only to a control that accepts
    // it.
    if (IsPress(flags) && IsPrimaryOnly(flags) && focusable_ && !HasFocus()) SetFocus();
}

// Keys climb to the parent, not the owner, until some control handles them.
int32_t Control::DispatchKey(const Message& message) {
    // A hidden or disabled control does not see the key but still passes it upwards.
    const int32_t count = CanEnter(this) ? Handle(message) : 0;
    if (count == 0) Send(ParentControl(), message);
    return count;
}

// Repainting ----------------------------------------------------------------------------

void Control::RequestRedraw() { PostReplacing({MsgDeferredRedraw}); }

void Control::Redraw() {
    // A dirty parent must paint first, or its background would later cover this control. Its paint
    // also reaches the children, which usually leaves this one clean, and the second test then
    // avoids painting twice.
    if (Control* parent = ParentControl(); parent && parent->dirty_) parent->Redraw();
    if (dirty_) RedrawNow();
}

// The host calls the area control's draw callback, which paints the control held in the
// area's user data: the paint happens inside the host's draw call.
void Control::RedrawNow() {
    // Without an area the dirty flag stays set, so the paint is still due once there is one.
    if (!dirty_ || area_ == nullptr) return;
    const NativeControlFunctions* functions = area_->functions;
    NativeValue value{};
    value.userData = this;
    functions->set(area_, ControlTag::UserData, &value);
    functions->draw(area_, ControlDrawMode::Refresh);
    // Controls below one parent share the area, so the user data names this control only while the
    // draw call lasts.
    value.userData = nullptr;
    functions->set(area_, ControlTag::UserData, &value);
}

// Timers --------------------------------------------------------------------------------

NativeWindow* Control::HostWindow() const {
    NativeWindow* window = nullptr;
    if (Panels() && panel_) Panels()->get(panel_, PanelTag::Window, &window);
    return window;
}

uint32_t Control::StartTimer(uint32_t intervalMs) {
    const uint32_t id = nextTimerId++;
    const SystemCalls* system = ToolkitServices::System();
    // The record is added only after the system accepted the timer, so each record stands for one
    // that was set. A result of 0 means that no timer runs.
    NativeWindow* window = HostWindow();
    // A timer without a window would never be served by any panel's pump.
    if (system == nullptr || window == nullptr || system->setTimer(window, id, intervalMs) == 0) return 0;
    Timers().push_back({id, this, window});
    return id;
}

int32_t Control::StopTimer(uint32_t id) {
    std::vector<TimerRecord>& timers = Timers();
    int32_t result = 0;
    for (auto record = timers.begin(); record != timers.end(); ++record) {
        // A control can stop only the timers it started; for any other identifier the result is 0.
        if (record->id != id || record->control != this) continue;
        if (const SystemCalls* system = ToolkitServices::System()) result = system->killTimer(record->window, id);
        timers.erase(record);
        break;
    }
    // A tick that is already queued would otherwise arrive after the timer was stopped.
    CancelPosted(this, {MsgTimer, static_cast<MessageArg>(id)});
    return result;
}

void Control::StopAllTimers() {
    std::vector<TimerRecord>& timers = Timers();
    const SystemCalls* system = ToolkitServices::System();
    // The records go even when there are no system calls to kill the timers with, since they must
    // not outlive the control.
    std::erase_if(timers, [&](const TimerRecord& record) {
        if (record.control != this) return false;
        if (system) system->killTimer(record.window, record.id);
        return true;
    });
}

bool Control::DispatchTimer(uint32_t id) {
    // Identifiers are never reused, so at most one record has this one; the receiver may
    // start and stop timers, so the list is not walked on after the delivery.
    for (const TimerRecord& record : Timers()) {
        if (record.id != id) continue;
        Send(record.control, {MsgTimer, static_cast<MessageArg>(id)});
        return true;
    }
    // Tells the caller that the identifier belongs to no control here.
    return false;
}

// Drawing -------------------------------------------------------------------------------

namespace {

// One pixel of an image in a layout: false when it is transparent.
bool DecodePixel(const uint8_t* p, ImageLayout layout, uint32_t colourKey, PackedRGB& colour) {
    uint8_t alpha = 255;
    switch (layout) {
    case ImageLayout::RGBA: colour = PackRGB(p[0], p[1], p[2]), alpha = p[3]; break;
    case ImageLayout::ABGR: colour = PackRGB(p[3], p[2], p[1]), alpha = p[0]; break;
    case ImageLayout::ARGB: colour = PackRGB(p[1], p[2], p[3]), alpha = p[0]; break;
    case ImageLayout::BGRA: colour = PackRGB(p[2], p[1], p[0]), alpha = p[3]; break;
    case ImageLayout::RGB: colour = PackRGB(p[0], p[1], p[2]); break;
    case ImageLayout::BGR: colour = PackRGB(p[2], p[1], p[0]); break;
    }
    // Three-byte pixels have no alpha, so a colour key marks the transparent ones, and only if its
    // top byte is non-zero: key 0x01FF0000 drops pixels of colour 0xFF0000, key 0x00FF0000 drops
    // none.
    if (layout == ImageLayout::RGB || layout == ImageLayout::BGR)
        return (colourKey & 0xFF000000u) == 0 || colour != (colourKey & 0x00FFFFFFu);
    // Alpha is all or nothing: a pixel with alpha 1 is drawn as opaque as one with 255.
    return alpha != 0;
}

int32_t BytesPerPixel(ImageLayout layout) {
    return layout == ImageLayout::RGB || layout == ImageLayout::BGR ? 3 : 4;
}

}  // namespace

// Null without a panel or without host drawing. The drawing methods test it first and then do
// nothing.
const PanelDrawFunctions* Control::HostDrawing() const { return panel_ ? ToolkitServices::Drawing() : nullptr; }

bool Control::InClipBox(int32_t x, int32_t y) const { return !clipping_ || clipBox_.Contains({x, y}); }

// Does no checks: the caller must have tested HostDrawing and the clip box, and must pass panel
// coordinates.
void Control::HostPixel(Point panelPoint, PackedRGB colour) {
    HostDrawing()->rgbPixel(panel_, RedOf(colour), GreenOf(colour), BlueOf(colour), panelPoint.x, panelPoint.y);
}

void Control::DrawPixel(int32_t x, int32_t y, PackedRGB colour) {
    if (!HostDrawing() || !InClipBox(x, y)) return;
    HostPixel(LocalToPanel(Point{x, y}), colour);
}

// The clip box does not apply to borders.
void Control::DrawBorder(const Rect& rect, int32_t indent) {
    DrawBorderAt(rect.left, rect.top, rect.Width(), rect.Height(), indent);
}

void Control::FillRect(const Rect& rect, int32_t paletteColour) {
    // The clip box is in local coordinates like the rectangle, so the two intersect directly, and
    // a rectangle wholly outside draws nothing.
    const Rect area = clipping_ ? rect.Intersect(clipBox_) : rect;
    if (area.IsEmpty()) return;
    FillRectAt(area.left, area.top, area.Width(), area.Height(), paletteColour);
}

void Control::FillRectRGB(const Rect& rect, PackedRGB colour) {
    const Rect area = clipping_ ? rect.Intersect(clipBox_) : rect;
    if (area.IsEmpty()) return;
    FillRectRGBAt(area.left, area.top, area.Width(), area.Height(), RedOf(colour), GreenOf(colour), BlueOf(colour));
}

void Control::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t paletteColour) {
    // A line is drawn whole or not at all. With both ends inside the box the rest is inside too,
    // so no cutting is needed.
    if (!InClipBox(x0, y0) || !InClipBox(x1, y1)) return;
    DrawLineAt(x0, y0, x1, y1, paletteColour);
}

// n pixels from the start in equal single-precision steps, truncated; the end point is the
// first pixel of a line that continues from it.
void Control::DrawLineRGB(int32_t x0, int32_t y0, int32_t x1, int32_t y1, PackedRGB colour) {
    if (!HostDrawing() || !InClipBox(x0, y0) || !InClipBox(x1, y1)) return;
    const int32_t n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    // A line of no length draws nothing, and the steps below would divide by zero.
    if (n == 0) return;
    const float stepX = static_cast<float>(x1 - x0) / static_cast<float>(n);
    const float stepY = static_cast<float>(y1 - y0) / static_cast<float>(n);
    const Point origin = LocalToPanel(Point{0, 0});
    float x = static_cast<float>(x0);
    float y = static_cast<float>(y0);
    // From (0, 0) to (4, 2) there are 4 steps of 1 and 0.5, which give the pixels (0, 0), (1, 0),
    // (2, 1) and (3, 1).
    for (int32_t i = 0; i < n; ++i, x += stepX, y += stepY)
        HostPixel({origin.x + static_cast<int32_t>(x), origin.y + static_cast<int32_t>(y)}, colour);
}

void Control::DrawText(int32_t x, int32_t y, int32_t paletteColour, const char* text) {
    if (text == nullptr) return;
    if (!clipping_) {
        DrawTextAt(text, x, y, paletteColour);
        return;
    }
    // Text is not cut vertically: it is left out if it starts above the box or is taller than the
    // box.
    if (*text == '\0' || y < clipBox_.top || DisplayMetrics().textHeight > clipBox_.Height()) return;
    std::string shown(text);
    // Too wide a text loses characters from its end until the rest fits between x and the right
    // edge. With a box from 0 to 49, x = 10 and 8 pixels a character, 39 pixels are left and 4
    // characters stay.
    if (TextWidth(text) > clipBox_.Width())
        while (!shown.empty() && TextWidth(shown.c_str()) > clipBox_.right - x) shown.pop_back();
    // Starting right of the clip box, nothing of the text fits.
    if (shown.empty()) return;
    DrawTextAt(shown.c_str(), x, y, paletteColour);
}

void Control::DrawImage(const Rect& rect, const uint8_t* pixels, ImageLayout layout) {
    if (!HostDrawing() || pixels == nullptr || rect.IsEmpty()) return;
    const int32_t bytes = BytesPerPixel(layout);
    const Point origin = LocalToPanel(Point{0, 0});
    // The data must hold a pixel for every position of the rectangle, row after row without
    // padding between rows.
    const uint8_t* pixel = pixels;
    for (int32_t y = rect.top; y <= rect.bottom; ++y) {
        // The data pointer advances in the loop header, so a pixel skipped by the clipping still
        // uses up its bytes.
        for (int32_t x = rect.left; x <= rect.right; ++x, pixel += bytes) {
            if (clipping_ && (x >= clipBox_.Width() || y >= clipBox_.Height())) continue;
            PackedRGB colour = 0;
            if (DecodePixel(pixel, layout, colourKey_, colour)) HostPixel({origin.x + x, origin.y + y}, colour);
        }
    }
}

// Pass 0 draws even rows at even columns, pass 1 the pixels with one odd coordinate, pass 2
// odd rows at odd columns, so the image builds up progressively.
void Control::DrawRGBImage(const uint8_t* pixels, int32_t width, int32_t height, int32_t x, int32_t y) {
    if (!HostDrawing() || pixels == nullptr) return;
    const Point origin = LocalToPanel(Point{x, y});
    for (int32_t pass = 0; pass < 3; ++pass) {
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t column = 0; column < width; ++column) {
                // The two parities add up to 0, 1 or 2, so each pixel belongs to exactly one pass.
                if ((row & 1) + (column & 1) != pass) continue;
                // Widened before multiplying, so that the offset into a large image does not
                // overflow 32 bits.
                const uint8_t* p = pixels + (static_cast<size_t>(row) * width + column) * 3;
                // Pure black counts as transparent in these images.
                if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
                HostPixel({origin.x + column, origin.y + row}, PackRGB(p[0], p[1], p[2]));
            }
        }
    }
}

// Like the other methods ending in At, this one takes local coordinates, converts them for the
// host and ignores the clip box.
void Control::DrawBorderAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t indent) {
    if (!HostDrawing()) return;
    const Point at = LocalToPanel(Point{x, y});
    HostDrawing()->border(panel_, indent, at.x, at.y, width, height);
}

void Control::FillRectAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t paletteColour) {
    if (!HostDrawing()) return;
    const Point at = LocalToPanel(Point{x, y});
    HostDrawing()->box(panel_, paletteColour, at.x, at.y, width, height);
}

void Control::FillRectRGBAt(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t red, uint8_t green,
                            uint8_t blue) {
    if (!HostDrawing()) return;
    const Point at = LocalToPanel(Point{x, y});
    HostDrawing()->rgbBox(panel_, red, green, blue, at.x, at.y, width, height);
}

void Control::DrawLineAt(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t paletteColour) {
    if (!HostDrawing()) return;
    const Point from = LocalToPanel(Point{x0, y0});
    const Point to = LocalToPanel(Point{x1, y1});
    HostDrawing()->line(panel_, paletteColour, from.x, from.y, to.x, to.y);
}

void Control::DrawTextAt(const char* text, int32_t x, int32_t y, int32_t paletteColour) {
    if (!HostDrawing() || text == nullptr) return;
    const Point at = LocalToPanel(Point{x, y});
    HostDrawing()->text(panel_, text, paletteColour, at.x, at.y);
}

int32_t Control::TextWidth(const char* text) const {
    // Without a host there is no font to measure with, so any text is 0 wide.
    if (!HostDrawing() || text == nullptr) return 0;
    return HostDrawing()->textWidth(panel_, text);
}

const DisplayMetrics& Control::DisplayMetrics() {
    // Static, so the returned reference stays valid, and all zero, so callers need no null test.
    // The leading colons are needed because the method hides the type of the same name.
    static constexpr ::DisplayMetrics kNone{0, 0, 0};
    const PanelDrawFunctions* drawing = ToolkitServices::Drawing();
    const ::DisplayMetrics* metrics = drawing ? drawing->displayMetrics() : nullptr;
    return metrics ? *metrics : kNone;
}

void Control::SetClipBox(const Rect& rect) {
    const Rect bounds = LocalBounds();
    // Cut to the control's bounds, so clipped drawing cannot reach outside it. In a control of 100
    // by 20, left -5, right 120, top 3 and bottom 30 become 0, 99, 3 and 19.
    clipBox_ = {std::max(rect.left, 0), std::min(rect.right, bounds.right), std::max(rect.top, 0),
                std::min(rect.bottom, bounds.bottom)};
}
