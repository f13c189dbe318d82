/*
 * Runs one panel: it keeps the properties the plug-in reads and sets by tag, paints controls into
 * a canvas, and turns queued input into plug-in callbacks. Input waits in events_ until Handle
 * takes it out and dispatches it; a press goes to the host's button strip first, then to a
 * control's hot area, then to the plug-in's button callback. Drawing changes canvas_ and sets
 * drawn_, and WindowImage joins the canvas with the strip. A callback may close or doom the panel,
 * so work that goes on after one checks Canvas() or open_ and doomed_ again.
 */
#include "host/panels/NativePanel.h"

#include <algorithm>
#include <utility>

#include "host/panels/AreaPanelControl.h"
#include "host/panels/ButtonPanelControl.h"
#include "host/panels/GLPanelControl.h"
#include "host/panels/PanelFont.h"
#include "host/panels/PanelPalette.h"
#include "host/panels/PanelService.h"
#include "host/panels/TextPanelControl.h"
#include "platform/PanelInput.h"

namespace {

// A panel larger than this on either side would be far beyond any screen.
constexpr int32_t kMaxPanelSide = 4096;
// Positions stay within a range where the window system takes them.
constexpr int32_t kMaxPanelPosition = 1 << 15;
constexpr int32_t kServiceVersion = 1;
// Keeps buttons_ to the two buttons handled here, whatever other bits an event or the plug-in
// passes in.
constexpr int32_t kMouseButtons = kMousePrimary | kMouseSecondary;

// The type name and the descriptor's kind must agree, because the kind tells which descriptor
// fields are read: a size for the areas, a line count for text. A mismatch or an unknown name ends
// in null, which AddControl hands back to the plug-in.
std::unique_ptr<PanelControl> MakeControl(NativePanel& panel, const std::string& type,
                                          const NativeControlDescriptor& descriptor, std::string label) {
    bool area = descriptor.kind == ControlKind::DrawingArea;
    if (type == kAreaControlType && area)
        return std::make_unique<AreaPanelControl>(panel, std::move(label), descriptor.width, descriptor.height);
    // Without a context the type counts as unsupported, so the plug-in gets null rather than a
    // control that cannot render.
    if (type == kOpenGLControlType && area && panel.GL())
        return std::make_unique<GLPanelControl>(panel, std::move(label), descriptor.width, descriptor.height);
    if (type == kTextControlType && descriptor.kind == ControlKind::TextLines)
        return std::make_unique<TextPanelControl>(panel, std::move(label), descriptor.lines);
    if (type == kButtonControlType && descriptor.kind == ControlKind::Button)
        return std::make_unique<ButtonPanelControl>(panel, std::move(label));
    return nullptr;
}

// The pointer carries no type, so the plug-in's variable must have the type that belongs to the
// tag: an int32_t for Width, a const char* for Title.
template <class T>
void Store(void* destination, T value) {
    *static_cast<T*>(destination) = value;
}

// The argument points to a variable holding the value, for callbacks and the title too: a pointer
// to a function pointer, not the function itself.
template <class T>
T Load(const void* value) {
    return *static_cast<const T*>(value);
}

}  // namespace

NativePanel::NativePanel(PanelService& service, std::string title) : service_(service), title_(std::move(title)) {}

// The controls are destroyed here, and an OpenGL control's destructor asks this panel for the
// context, so the service must outlive its panels.
NativePanel::~NativePanel() = default;

const PanelFont& NativePanel::Font() const { return service_.Font(); }

GLOffscreen* NativePanel::GL() const { return service_.GL(); }

// Open never blocks, whatever the flags: the plug-in runs its own loop. Of the flags only
// the OK and Cancel buttons change what the host shows.
int32_t NativePanel::Open(uint32_t flags) {
    if (doomed_) return 0;
    // Opening an open panel succeeds without touching its picture, flags or pending input.
    if (open_) return 1;
    // All state is in place before the service and the open callback run, so that callback can
    // already draw into the canvas or close the panel.
    open_ = true;
    flags_ = flags;
    result_ = PanelResult::Cancelled;
    canvas_ = PanelImage(width_, height_, PaletteColour(kPaletteBackground));
    strip_.Layout(flags, width_, height_);
    capture_ = nullptr;
    buttons_ = 0;
    drawn_ = true;
    service_.OnPanelOpened(*this);
    Callback(openCallback_);
    // The window shows at once: the panel paints itself before open returns.
    if (open_ && !doomed_) Draw(PanelDrawMode::Full);
    // Still 1 when the open callback has closed the panel again; 0 means a doomed one.
    return 1;
}

void NativePanel::Close(PanelResult result) {
    // Since open_ is cleared before the callback, a Close from inside the close callback returns
    // here and the callback runs once per opening.
    if (!open_ || doomed_) return;
    open_ = false;
    // Set before the callback, which can then read the Result tag.
    result_ = result;
    // Input still waiting is dropped, which also ends a Handle loop that is running further up the
    // stack.
    events_.clear();
    capture_ = nullptr;
    buttons_ = 0;
    service_.OnPanelClosed(*this);
    Callback(closeCallback_);
}

// Unlike Close, this leaves result_ alone and skips the close callback. Once doomed_ is set, Open,
// Close, Set, AddControl and QueueEvent refuse to act, while Get still answers.
void NativePanel::Doom() {
    if (open_) {
        open_ = false;
        events_.clear();
        service_.OnPanelClosed(*this);
    }
    doomed_ = true;
}

void NativePanel::Draw(PanelDrawMode mode) {
    if (Canvas() == nullptr) return;
    MarkDrawn();
    // A full draw wipes the canvas first, so whatever the plug-in drew must come back through its
    // draw callback. Other modes repaint the controls over the pixels already there.
    if (mode == PanelDrawMode::Full) canvas_.Fill(canvas_.Area(), PaletteColour(kPaletteBackground));
    DrawControls();
    // Runs after the controls, so the plug-in can draw over them. Canvas() is asked again because
    // a control's callback may have closed the panel.
    if (mode == PanelDrawMode::Full && Canvas() && drawCallback_) drawCallback_(this, userData_, mode);
}

// By index: a callback may add controls while they are drawn.
void NativePanel::DrawControls() {
    // The size is read on each pass, so a control added by a callback is drawn in the same round.
    // Growing the vector moves the owning pointers, not the controls.
    for (size_t i = 0; i < controls_.size() && Canvas(); ++i) controls_[i]->Repaint();
}

NativeControl* NativePanel::AddControl(const char* typeName, const NativeControlDescriptor* descriptor,
                                       const char* label) {
    if (doomed_ || typeName == nullptr || descriptor == nullptr) return nullptr;
    std::unique_ptr<PanelControl> control = MakeControl(*this, typeName, *descriptor, label ? label : "");
    if (!control) return nullptr;
    // The panel keeps ownership; the pointer returned stays valid until the panel is destroyed,
    // since controls are not removed one by one.
    controls_.push_back(std::move(control));
    return controls_.back().get();
}

// With a strip the image is taller than the canvas: a 400 x 300 panel with an OK button gives 400
// x 332.
PanelImage NativePanel::WindowImage() const {
    PanelImage window(canvas_.Width(), canvas_.Height() + strip_.Height(), PaletteColour(kPaletteBackground));
    window.Copy(canvas_, 0, 0);
    strip_.Draw(window, Font());
    return window;
}

// Reading the mark clears it, so one change is reported once.
bool NativePanel::TakeDrawn() {
    bool drawn = drawn_;
    drawn_ = false;
    return drawn;
}

void NativePanel::QueueEvent(const PanelEvent& event) {
    // Input for a closed panel is dropped, so it cannot turn up after the next Open.
    if (open_ && !doomed_) events_.push_back(event);
}

void NativePanel::Handle() {
    // One at a time from the front: a callback may queue more or close the panel.
    while (open_ && !doomed_ && !events_.empty()) {
        // Copied and removed before dispatch: Close empties the queue while the event is still in
        // use, and a nested Handle must go on with the next event, not repeat this one.
        PanelEvent event = events_.front();
        events_.pop_front();
        Dispatch(event);
    }
}

void NativePanel::Dispatch(const PanelEvent& event) {
    switch (event.kind) {
        case PanelEventKind::Press: DispatchPress(event); return;
        case PanelEventKind::Release: DispatchRelease(event); return;
        case PanelEventKind::Move: DispatchMove(event); return;
        case PanelEventKind::Key: DispatchKey(keyCallback_, event); return;
        case PanelEventKind::KeyUp: DispatchKey(keyUpCallback_, event); return;
        case PanelEventKind::Activate: Callback(activateCallback_); return;
        // The host's own confirm and cancel events end the panel just as the strip's buttons do.
        case PanelEventKind::HostOk: Close(PanelResult::Confirmed); return;
        case PanelEventKind::HostCancel: Close(PanelResult::Cancelled); return;
    }
}

// Rows count from the top of the drawing area, so with a height of 300, y = 299 belongs to the
// area and y = 300 to the strip.
bool NativePanel::InStrip(int32_t y) const { return strip_.Height() > 0 && y >= height_; }

void NativePanel::DispatchPress(const PanelEvent& event) {
    // Stored before any callback, so the Qualifiers, MouseX and MouseY tags describe the event
    // being handled.
    qualifiers_ = event.qualifiers;
    mouseX_ = event.x;
    mouseY_ = event.y;
    // Presses in the strip stay with the host, including those that miss both buttons; a hit needs
    // a repaint to show the button pressed.
    if (InStrip(event.y)) {
        if (strip_.Press(event.x, event.y)) MarkDrawn();
        return;
    }
    PanelControl* control = ControlAt(event.x, event.y);
    // A control that takes the press gets the moves and the release that follow. The plug-in's
    // button callback is not called for it and buttons_ stays unchanged.
    if (control && control->TakesPress(event)) {
        capture_ = control;
        return;
    }
    // The callback gets the press flag with every button now held: pressing the secondary while
    // the primary is down reports both.
    buttons_ |= event.buttons & kMouseButtons;
    CallMouse(buttonCallback_, kMousePress | buttons_, event);
    if (control && Canvas()) control->OnPanelPress(event);
}

void NativePanel::DispatchRelease(const PanelEvent& event) {
    qualifiers_ = event.qualifiers;
    mouseX_ = event.x;
    mouseY_ = event.y;
    // A held strip button comes first wherever the mouse is let go; the repaint shows it raised
    // again.
    if (strip_.IsHeld()) {
        MarkDrawn();
        StripButton button = strip_.Release(event.x, event.y);
        if (button != StripButton::Neither)
            Close(button == StripButton::Ok ? PanelResult::Confirmed : PanelResult::Cancelled);
        return;
    }
    // The capture is cleared before the call, so whatever the control's callback does finds it
    // already ended.
    if (PanelControl* control = std::exchange(capture_, nullptr)) {
        control->OnCapturedRelease(event);
        return;
    }
    // A release reports just the buttons let go, without the press flag. buttons_ is updated
    // first, so a callback reading ButtonState sees those still held.
    int32_t released = event.buttons & kMouseButtons;
    buttons_ &= ~released;
    CallMouse(buttonCallback_, released, event);
}

void NativePanel::DispatchMove(const PanelEvent& event) {
    qualifiers_ = event.qualifiers;
    mouseX_ = event.x;
    mouseY_ = event.y;
    // While a strip button is held, moves reach neither a control nor the plug-in.
    if (strip_.IsHeld()) return;
    if (capture_) {
        capture_->OnCapturedMove(event);
        return;
    }
    CallMouse(moveCallback_, buttons_, event);
}

void NativePanel::DispatchKey(PanelKeyCallback callback, const PanelEvent& event) {
    qualifiers_ = event.qualifiers;
    if (callback) callback(this, userData_, event.key);
}

// The topmost control whose hot area holds the point.
PanelControl* NativePanel::ControlAt(int32_t x, int32_t y) const {
    // Walks backwards because later controls lie on top. A control's frame outside its hot area
    // does not count as a hit.
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control)
        if ((*control)->Hot().Contains(x, y)) return control->get();
    return nullptr;
}

void NativePanel::Callback(PanelCallback callback) {
    if (callback) callback(this, userData_);
}

void NativePanel::CallMouse(PanelMouseCallback callback, int32_t flags, const PanelEvent& event) {
    if (callback) callback(this, userData_, flags, event.x, event.y);
}

void NativePanel::Get(PanelTag tag, void* destination) const {
    if (destination == nullptr) return;
    switch (tag) {
        case PanelTag::X: Store(destination, x_); return;
        case PanelTag::Y: Store(destination, y_); return;
        case PanelTag::Width: Store(destination, width_); return;
        case PanelTag::Height: Store(destination, height_); return;
        case PanelTag::DrawCallback: Store(destination, drawCallback_); return;
        case PanelTag::ActivateCallback: Store(destination, activateCallback_); return;
        case PanelTag::OpenCallback: Store(destination, openCallback_); return;
        case PanelTag::CloseCallback: Store(destination, closeCallback_); return;
        // Points into title_, so it is good until the title is next set or the panel is destroyed.
        case PanelTag::Title: Store(destination, title_.c_str()); return;
        case PanelTag::UserData: Store(destination, userData_); return;
        case PanelTag::KeyCallback: Store(destination, keyCallback_); return;
        case PanelTag::MouseButtonCallback: Store(destination, buttonCallback_); return;
        case PanelTag::MouseMoveCallback: Store(destination, moveCallback_); return;
        case PanelTag::Version: Store(destination, kServiceVersion); return;
        case PanelTag::Result: Store(destination, static_cast<int32_t>(result_)); return;
        // Get is const, but the plug-in receives the handle as a plain NativeWindow*.
        case PanelTag::Window: Store(destination, const_cast<NativeWindow*>(&window_)); return;
        case PanelTag::KeyUpCallback: Store(destination, keyUpCallback_); return;
        case PanelTag::Qualifiers: Store(destination, qualifiers_); return;
        case PanelTag::ButtonState: Store(destination, buttons_); return;
    }
}

void NativePanel::Set(PanelTag tag, const void* value) {
    // Here null means no value at all; to remove a callback, the plug-in passes a pointer to a
    // null function pointer.
    if (value == nullptr || doomed_) return;
    switch (tag) {
        case PanelTag::X:
        case PanelTag::Y:
        case PanelTag::Width:
        case PanelTag::Height: SetGeometry(tag, Load<int32_t>(value)); return;
        case PanelTag::DrawCallback: drawCallback_ = Load<PanelDrawCallback>(value); return;
        case PanelTag::ActivateCallback: activateCallback_ = Load<PanelCallback>(value); return;
        case PanelTag::OpenCallback: openCallback_ = Load<PanelCallback>(value); return;
        case PanelTag::CloseCallback: closeCallback_ = Load<PanelCallback>(value); return;
        case PanelTag::Title: SetTitle(Load<const char*>(value)); return;
        case PanelTag::UserData: userData_ = Load<void*>(value); return;
        case PanelTag::KeyCallback: keyCallback_ = Load<PanelKeyCallback>(value); return;
        case PanelTag::MouseButtonCallback: buttonCallback_ = Load<PanelMouseCallback>(value); return;
        case PanelTag::MouseMoveCallback: moveCallback_ = Load<PanelMouseCallback>(value); return;
        case PanelTag::KeyUpCallback: keyUpCallback_ = Load<PanelKeyCallback>(value); return;
        case PanelTag::ButtonState: buttons_ = Load<int32_t>(value) & kMouseButtons; return;
        default: return;  // read only
    }
}

void NativePanel::SetTitle(const char* title) {
    title_ = title ? title : "";
    service_.OnPanelRetitled(*this);
}

// Values are clamped, not refused: a width of 5000 becomes 4096 and -10 becomes 0.
void NativePanel::SetGeometry(PanelTag tag, int32_t value) {
    switch (tag) {
        case PanelTag::X: x_ = std::clamp(value, -kMaxPanelPosition, kMaxPanelPosition); break;
        case PanelTag::Y: y_ = std::clamp(value, -kMaxPanelPosition, kMaxPanelPosition); break;
        case PanelTag::Width: width_ = std::clamp(value, 0, kMaxPanelSide); break;
        case PanelTag::Height: height_ = std::clamp(value, 0, kMaxPanelSide); break;
        default: return;
    }
    // On a closed panel the numbers are just stored; Open builds the canvas and strip from them.
    if (!open_) return;
    // A mere move leaves the pixels alone. After a resize the strip must be laid out again below
    // the new height, which also lets go of a held button.
    if (canvas_.Width() != width_ || canvas_.Height() != height_) {
        canvas_.Resize(width_, height_, PaletteColour(kPaletteBackground));
        strip_.Layout(flags_, width_, height_);
        MarkDrawn();
    }
    service_.OnPanelGeometry(*this);
}
