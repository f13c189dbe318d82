#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "shell/TransportControl.h"
#include "ui/DocumentView.h"
#include "ui/IconButton.h"
#include "ui/Slider.h"

class TreeDocument;

// The bar's buttons, in construction and layout order.
enum class TransportButton : int32_t {
    PlayBackward, Pause, PlayForward, Loop,
    ToStart, StepBackward, StepForward, ToEnd,
    Simulate, Record,
};
inline constexpr int32_t kTransportButtonCount = 10;

// The strip under the 3D view that moves the project in time: a time slider showing the
// current frame and ten icon buttons (play backward, pause, play forward, loop; to start,
// step backward, step forward, to end; simulate, record). It views a tree document that is
// also its TransportControl; playback is a timer that steps the document one frame a tick.
// The buttons mirror the document's Record, Loop and Simulate flags and keep no copy.
class TransportBar : public DocumentView {
public:
    // Paused, the slider's range 0 to 60.
    explicit TransportBar(Control* parent);

    // Timer ticks, the buttons' clicks, the slider's moves, the posted scrub, resizes.
    int32_t Handle(const Message& message) override;
    void OnDocumentChanged(const void* hint, uint32_t flags) override;
    // Paused, the buttons and the slider as the document stands.
    void OnAttached() override;

    virtual void Tick(uint32_t timerId);
    virtual void Pause();
    virtual void StepForward();
    virtual void PlayForward();
    virtual void StepBackward();
    virtual void PlayBackward();
    virtual void ToggleRecordMode();
    virtual void ToStart();
    virtual void ToEnd();
    // The slider moved to a frame: the move is posted, and only the newest one posted runs.
    virtual void Scrub(int32_t frame);
    virtual void ToggleLoopMode();
    virtual void ToggleSimulate();
    virtual void Layout(Size size);
    virtual void GoToPendingFrame(int32_t frame);

    IconButton* Button(TransportButton button) const { return buttons_[static_cast<size_t>(button)]; }
    Slider* TimeSlider() const { return slider_; }
    int16_t Direction() const { return direction_; }
    // The running play timer, 0 when none runs.
    uint32_t PlayTimer() const { return timer_; }

private:
    void BuildButtons();
    // Whether the sender was one of the buttons, whose operation then ran.
    bool RunClicked(const MessageNode* sender);
    void Run(TransportButton button);
    void ShowPaused();
    void ShowEnabled(TransportButton button, bool enabled);
    void Play(int16_t direction);
    void StopPlayTimer();
    void SingleStep(TransportButton button, const char* status);
    void MoveToRangeEnd(const char* status, double TransportRange::*end);
    void ShowDetached();
    void MirrorFlags();
    void ShowRange();
    void ShowTime();
    void SetStatus(const char* text);
    TreeDocument* Tree() const;
    TransportControl* TimeControl() const;
    // The frame rate when the project has a Simulation and the rate can drive a timer.
    std::optional<double> Rate() const;
    std::optional<TransportRange> Range() const;

    std::array<IconButton*, kTransportButtonCount> buttons_{};  // children: the control tree owns them
    Slider* slider_ = nullptr;
    uint32_t timer_ = 0;
    int16_t direction_ = 0;
};
