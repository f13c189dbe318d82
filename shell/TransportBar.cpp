/*
 * Turns button clicks, slider moves and timer ticks into moves of the document's time, and shows
 * the document's time, range and modes in return. Clicks and ticks act at once, while a slider
 * drag posts its move to the bar itself and acts when that message arrives. Playing is a direction
 * plus a timer: each tick makes one step and pauses at the end of the range or when the step
 * fails. Times are in seconds and the slider counts frames, so a usable frame rate is needed to
 * convert between them. Changes in the document come back as flags that choose what is shown anew.
 */
#include "shell/TransportBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/ChangeFlags.h"
#include "document/TreeDocument.h"
#include "shell/TransportImages.h"

namespace {

// A faster rate would give the play timer a period of 0 ms.
constexpr double kHighestRate = 1000.0;
// In seconds. It lets a time that rounding left just short of the range's end count as having
// reached it.
constexpr double kTimeTolerance = 1e-10;
constexpr int32_t kButtonWidth = 35;
constexpr int32_t kThumbWidth = 60;

// Times become frames rounded half away from zero, as the document's time control rounds.
int32_t FrameAt(double seconds, double rate) { return static_cast<int32_t>(std::lround(seconds * rate)); }

struct ButtonLook {
    const ImageRecord& (*normal)();
    const ImageRecord& (*pressed)();  // null: the normal picture
    ButtonMode mode;
    int16_t style;
    // With a width of 35 the first button covers columns 0 to 34 and the second starts at 34. Loop
    // ends at 136 and the next group starts at 146.
    int32_t left;  // in the bar; neighbours share their edge column
};

// In TransportButton order: three groups with a gap of 10 pixels between them.
const ButtonLook kLooks[kTransportButtonCount] = {
    {PlayBackwardImage, nullptr, ButtonMode::Toggle, 1, 0},
    {PauseImage, nullptr, ButtonMode::Toggle, 1, 34},
    {PlayForwardImage, nullptr, ButtonMode::Toggle, 1, 68},
    {LoopOffImage, LoopOnImage, ButtonMode::Toggle, 1, 102},
    {ToStartImage, nullptr, ButtonMode::Momentary, 3, 146},
    {StepBackwardImage, nullptr, ButtonMode::Toggle, 3, 180},
    {StepForwardImage, nullptr, ButtonMode::Toggle, 3, 214},
    {ToEndImage, nullptr, ButtonMode::Momentary, 3, 248},
    {SimulateImage, nullptr, ButtonMode::Toggle, 3, 292},
    {RecordOffImage, RecordOnImage, ButtonMode::Toggle, 3, 326},
};

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

TransportBar::TransportBar(::Control* parent) : DocumentView(parent) {
    BuildButtons();
    slider_ = new Slider(this);
    slider_->SetThumbWidth(kThumbWidth);
    slider_->SetRange(0, 60);
}

void TransportBar::BuildButtons() {
    for (int32_t index = 0; index < kTransportButtonCount; ++index) {
        const ButtonLook& look = kLooks[index];
        auto* button = new IconButton(this);
        button->SetMode(look.mode);
        button->SetStyle(look.style);
        // The pictures are passed by address, so the image functions must return objects that
        // outlive the button.
        button->SetImages(&look.normal(), look.pressed ? &look.pressed() : nullptr, nullptr, nullptr);
        button->SetImageAlign(ImageAlign::Centre, ImageAlign::Centre);
        buttons_[static_cast<size_t>(index)] = button;
    }
    // Matches the state before any playing: no direction and no timer.
    Button(TransportButton::Pause)->SetPressed(true);
}

// The base class handles the message first and its count is kept; each message acted on here adds
// one to it.
int32_t TransportBar::Handle(const Message& message) {
    const int32_t count = DocumentView::Handle(message);
    switch (message.id) {
    case MsgTimer: Tick(static_cast<uint32_t>(message.param)); return count + 1;
    case MsgNotify:
        return message.data == MsgButtonClicked && RunClicked(NotificationSender(message)) ? count + 1 : count;
    case MsgSliderMoved: Scrub(static_cast<int32_t>(message.param)); return count + 1;
    case MsgScrubPosition: GoToPendingFrame(static_cast<int32_t>(message.param)); return count + 1;
    case MsgResized: Layout(*message.ParamAs<const Size>()); return count + 1;
    default: return count;
    }
}

bool TransportBar::RunClicked(const MessageNode* sender) {
    const auto clicked = std::find(buttons_.begin(), buttons_.end(), sender);
    if (clicked == buttons_.end()) return false;
    // The position in the array is the button's enum value, so the enum, kLooks and buttons_ must
    // keep the same order.
    Run(static_cast<TransportButton>(clicked - buttons_.begin()));
    return true;
}

void TransportBar::Run(TransportButton button) {
    switch (button) {
    case TransportButton::PlayBackward: PlayBackward(); return;
    case TransportButton::Pause: Pause(); return;
    case TransportButton::PlayForward: PlayForward(); return;
    case TransportButton::Loop: ToggleLoopMode(); return;
    case TransportButton::ToStart: ToStart(); return;
    case TransportButton::StepBackward: StepBackward(); return;
    case TransportButton::StepForward: StepForward(); return;
    case TransportButton::ToEnd: ToEnd(); return;
    case TransportButton::Simulate: ToggleSimulate(); return;
    case TransportButton::Record: ToggleRecordMode(); return;
    }
}

// The document ------------------------------------------------------------------------------

TreeDocument* TransportBar::Tree() const { return dynamic_cast<TreeDocument*>(GetDocument()); }

// A control may still be set after the document has gone, so it counts only while a document is
// attached.
TransportControl* TransportBar::TimeControl() const { return GetDocument() ? control_ : nullptr; }

std::optional<double> TransportBar::Rate() const {
    const TransportControl* control = TimeControl();
    const std::optional<double> rate = control ? control->FramesPerSecond() : std::nullopt;
    // Zero, negative and not-a-number rates fail this test as well as those above the limit, so
    // callers can divide by the result and get a timer period of at least 1 ms.
    if (!rate || !(*rate > 0.0 && *rate <= kHighestRate)) return std::nullopt;
    return rate;
}

std::optional<TransportRange> TransportBar::Range() const {
    const TransportControl* control = TimeControl();
    return control ? control->Range() : std::nullopt;
}

// Does not check for a document: every caller must have found Tree() non-null first.
void TransportBar::SetStatus(const char* text) { Tree()->Status().SetText(text); }

// Showing the document ------------------------------------------------------------------------

void TransportBar::OnDocumentChanged(const void*, uint32_t flags) {
    if (Tree() == nullptr || TimeControl() == nullptr) {
        ShowDetached();
        return;
    }
    // The range goes before the time, so that the position is set on a slider that already has its
    // new ends.
    if (flags & ChangeFlag::SimulationSettings) ShowRange();
    if (flags & ChangeFlag::Clearing) StopPlayTimer();
    if (flags & ChangeFlag::StatusText) MirrorFlags();
    if (flags & (ChangeFlag::SimulationSettings | ChangeFlag::Time)) ShowTime();
}

// A newly attached document starts paused, whatever was playing before. The slider is filled in
// only when both the document and its time control are there.
void TransportBar::OnAttached() {
    ShowPaused();
    StopPlayTimer();
    if (Tree() == nullptr || TimeControl() == nullptr) return;
    MirrorFlags();
    ShowRange();
    ShowTime();
}

void TransportBar::ShowDetached() {
    StopPlayTimer();
    slider_->SetRange(0, 100);
    slider_->SetPosition(0);
    slider_->SetLabel("n/a");
    Button(TransportButton::Record)->SetPressed(false);
    Button(TransportButton::Loop)->SetPressed(true);
    Button(TransportButton::Pause)->SetPressed(true);
    Invalidate();
    RequestRedraw();
}

// Backward moves and the Record button are offered only where they can work: a simulation
// does not run backwards, and only a simulation records.
void TransportBar::MirrorFlags() {
    // TimeControl() is used without a check below because a range can only have come from it.
    const std::optional<TransportRange> range = Range();
    if (!range) return;
    const bool simulate = TimeControl()->SimulateFlag();
    Button(TransportButton::Record)->SetPressed(range->record);
    Button(TransportButton::Loop)->SetPressed(range->loop);
    Button(TransportButton::Simulate)->SetPressed(simulate);
    ShowEnabled(TransportButton::PlayBackward, !simulate);
    ShowEnabled(TransportButton::StepBackward, !simulate);
    ShowEnabled(TransportButton::Record, simulate);
}

void TransportBar::ShowEnabled(TransportButton which, bool enabled) {
    IconButton* button = Button(which);
    // Leaving early when nothing changes spares a redraw at every status change.
    if (button->IsEnabled() == enabled) return;
    button->SetEnabled(enabled ? 1 : 0);
    button->Invalidate();
    button->RequestRedraw();
}

// Both ends round as every frame does, so the slider reaches the frame that Stop rounds to.
void TransportBar::ShowRange() {
    const std::optional<double> rate = Rate();
    const std::optional<TransportRange> range = Range();
    // A range from 0 to 2 seconds at 30 frames per second gives 0 to 60. Without a rate or a range
    // the slider gets 0 to 30.
    if (rate && range)
        slider_->SetRange(FrameAt(range->start, *rate), FrameAt(range->stop, *rate));
    else
        slider_->SetRange(0, 30);
}

// Callers must have checked Tree(), which is used here as soon as there is a rate.
void TransportBar::ShowTime() {
    const std::optional<double> rate = Rate();
    slider_->SetPosition(rate ? FrameAt(Tree()->CurrentTime(), *rate) : 0);
    char label[24];
    // The label is read back from the slider, so it shows the position the slider holds rather
    // than the one it was asked to take.
    std::snprintf(label, sizeof label, "%ld", static_cast<long>(slider_->Position()));
    slider_->SetLabel(label);
    slider_->Invalidate();
    slider_->RequestRedraw();
}

// Changes only the buttons and the direction. The timer is stopped separately, though a tick
// arriving in between does nothing because the direction is 0.
void TransportBar::ShowPaused() {
    Button(TransportButton::PlayBackward)->SetPressed(false);
    Button(TransportButton::Pause)->SetPressed(true);
    Button(TransportButton::PlayForward)->SetPressed(false);
    direction_ = 0;
}

// Playing ----------------------------------------------------------------------------------

void TransportBar::PlayForward() { Play(1); }

void TransportBar::PlayBackward() { Play(-1); }

void TransportBar::Play(int16_t direction) {
    Button(TransportButton::PlayBackward)->SetPressed(direction < 0);
    Button(TransportButton::Pause)->SetPressed(false);
    Button(TransportButton::PlayForward)->SetPressed(direction > 0);
    direction_ = direction;
    if (Tree() == nullptr) return;
    SetStatus(direction > 0 ? "PlayForward" : "Play Backward");
    const std::optional<double> rate = Rate();
    // A timer already running is kept, so reversing the direction does not start a second one. At
    // 30 frames per second the period is 1000 / 30, cut to 33 ms. Without a usable rate no timer
    // starts and nothing moves.
    if (timer_ == 0 && rate) timer_ = StartTimer(static_cast<uint32_t>(1000.0 / *rate));
}

void TransportBar::Pause() {
    ShowPaused();
    if (Tree() == nullptr) return;
    SetStatus("Pause");
    StopPlayTimer();
}

void TransportBar::StopPlayTimer() {
    // An id of 0 means no timer, which makes repeated calls harmless.
    if (timer_ != 0) StopTimer(timer_);
    timer_ = 0;
}

// Playing stops when a step does not move, and at the end of the range unless the document
// wraps it (looping without recording).
void TransportBar::Tick(uint32_t) {
    TransportControl* control = TimeControl();
    // Covers a tick that arrives after playing stopped or the document went.
    if (direction_ == 0 || control == nullptr || Tree() == nullptr) return;
    bool stop = !(direction_ > 0 ? control->StepForward() : control->StepBackward());
    const std::optional<TransportRange> range = Range();
    // The range is read after the step, so the end test uses the settings as the step left them.
    if (range && (!range->loop || range->record)) {
        const double now = Tree()->CurrentTime();
        // Playing forward with the stop at 2.0 seconds, the step that lands on 2.0 exceeds 2.0 -
        // 1e-10 and so is the last one. Backwards, the start is tested the same way.
        stop = stop || (direction_ > 0 ? now > range->stop - kTimeTolerance : now < range->start + kTimeTolerance);
    }
    if (stop) Pause();
}

// Single moves ---------------------------------------------------------------------------------

void TransportBar::StepForward() { SingleStep(TransportButton::StepForward, "Step Forward"); }

void TransportBar::StepBackward() { SingleStep(TransportButton::StepBackward, "Step Backward"); }

// The step buttons toggle when clicked, so each is shown unpressed again.
void TransportBar::SingleStep(TransportButton button, const char* status) {
    // Pausing first ends any playback and writes "Pause" as the status, which the step's own text
    // then replaces.
    Pause();
    Button(button)->SetPressed(false);
    TransportControl* control = TimeControl();
    if (Tree() == nullptr || control == nullptr) return;
    SetStatus(status);
    if (button == TransportButton::StepForward)
        control->StepForward();
    else
        control->StepBackward();
}

void TransportBar::ToStart() { MoveToRangeEnd("To Start", &TransportRange::start); }

void TransportBar::ToEnd() { MoveToRangeEnd("To End", &TransportRange::stop); }

// The member pointer chooses which end of the range to move to, so both buttons share this path.
void TransportBar::MoveToRangeEnd(const char* status, double TransportRange::*end) {
    Pause();
    if (Tree() == nullptr) return;
    SetStatus(status);
    // The range is asked for after pausing. When there is one, the time control it came from
    // exists.
    if (const std::optional<TransportRange> range = Range()) TimeControl()->MoveTo((*range).*end);
}

// The move itself is posted, so that a possibly long simulation waits until the slider has
// finished with its event; a scrub posted earlier and not yet run is dropped, so a drag
// moves the project once, to where the slider was last. A running simulation loop is asked
// to stop so that the newest position is reached soon.
void TransportBar::Scrub(int32_t frame) {
    const std::optional<double> rate = Rate();
    // The slider is back on the frame the project is at, so a waiting move would only lead away
    // from it. At frame 10, a drag to 15 and back before the posted move runs leaves the project
    // at 10. Playback is not paused in this case.
    if (rate && Tree() && frame == FrameAt(Tree()->CurrentTime(), *rate)) {
        CancelPosted(this, {MsgScrubPosition});
        return;
    }
    Pause();
    if (!rate || Tree() == nullptr) return;
    char text[64];
    std::snprintf(text, sizeof text, "Scrubbing (t=%lf)", frame / *rate);
    SetStatus(text);
    // The request goes out before the new move is posted, so it is aimed at the loop running now
    // and not at the move to come.
    TimeControl()->RequestAbort();
    CancelPosted(this, {MsgScrubPosition});
    Post(this, {MsgScrubPosition, frame});
}

void TransportBar::GoToPendingFrame(int32_t frame) {
    // The rate is read again because it, or the document, may have changed since the move was
    // posted; without a rate the move is dropped. Frame 45 at 30 per second becomes 1.5 seconds.
    if (const std::optional<double> rate = Rate()) TimeControl()->MoveTo(frame / *rate);
}

// Modes -------------------------------------------------------------------------------------

void TransportBar::ToggleRecordMode() {
    Pause();
    // A copy from before the change, so !range->record is the new mode both in the call and in the
    // status text.
    const std::optional<TransportRange> range = Range();
    if (!range || Tree() == nullptr) return;
    TimeControl()->SetRecordMode(!range->record);
    char text[32];
    std::snprintf(text, sizeof text, "Record Mode %s", OnOff(!range->record));
    SetStatus(text);
}

void TransportBar::ToggleLoopMode() {
    const std::optional<TransportRange> range = Range();
    if (!range || Tree() == nullptr) return;
    TimeControl()->SetLoopMode(!range->loop);
    char text[32];
    std::snprintf(text, sizeof text, "Loop Mode %s", OnOff(!range->loop));
    SetStatus(text);
    // The setting was written without telling the views, so they are told here. Unlike the Record
    // button, this one does not pause playback.
    Tree()->NotifyViews(this, ChangeFlag::Values);
}

// Recording needs the simulation, so switching it off ends a recording.
void TransportBar::ToggleSimulate() {
    TransportControl* control = TimeControl();
    if (control == nullptr || Tree() == nullptr) return;
    // The toggle button has already changed its own state when the click arrives, so its pressed
    // state is the mode now wanted.
    const bool simulate = Button(TransportButton::Simulate)->IsPressed();
    control->SetSimulateFlag(simulate);
    const std::optional<TransportRange> range = Range();
    // Called only while recording is on, so the toggle can only switch it off; it also pauses
    // playback.
    if (!simulate && range && range->record) ToggleRecordMode();
    // This is the flag at which OnDocumentChanged copies the simulate flag to the buttons and
    // enables or disables those that depend on it.
    Tree()->NotifyViews(this, ChangeFlag::StatusText);
}

// Layout ------------------------------------------------------------------------------------

// The slider along the top, the buttons along the bottom edge.
void TransportBar::Layout(Size size) {
    // These are the last column and row inside the bar. At a height of 40, h is 39 and the buttons
    // cover rows 22 to 39, below the slider's rows 1 to 18.
    const int32_t w = size.width - 1, h = size.height - 1;
    slider_->SetRect({0, w + 1, 1, 18});
    slider_->SetThumbWidth(kThumbWidth);  // the scale follows the new width
    for (int32_t index = 0; index < kTransportButtonCount; ++index) {
        // The buttons keep their fixed columns at every width; only the slider stretches with the
        // bar.
        const int32_t left = kLooks[index].left;
        buttons_[static_cast<size_t>(index)]->SetRect({left, left + kButtonWidth - 1, h - 17, h});
    }
}
