#pragma once

#include <cstdint>

#include "ui/Control.h"

// How a button reacts to a press: pressed only while held, or a state flipped by each press.
enum class ButtonMode { Momentary, Toggle };

// The base of the toolkit's own buttons: momentary or toggling, clicked with the primary
// button or with Space, with an optional auto-repeat while held. A click sends
// MsgButtonClicked to the button itself (param = the pressed state) and posts it to the
// owner as a notification; each repeat tick does the same with MsgButtonRepeat.
class PushButton : public Control {
public:
    // Momentary, not pressed, no repeat.
    explicit PushButton(Control* parent);

    // Paint, primary press and release, mouse moves and timer ticks.
    int32_t Handle(const Message& message) override;
    // Space clicks the button.
    bool OnKeyDown(int32_t key) override;

    // The button takes the mouse capture while held.
    virtual void OnPress(int32_t flags, Point point);
    virtual void OnRelease(int32_t flags, Point point);
    virtual void OnTrack(int32_t flags, Point point);
    virtual void Draw();
    virtual void OnTimer(uint32_t id);

    ButtonMode Mode() const { return mode_; }
    void SetMode(ButtonMode mode) { mode_ = mode; }
    // A momentary button normally notifies on release only; with this also on the press.
    void SetNotifyOnPress(bool notify) { notifyOnPress_ = notify; }
    // Milliseconds before the first repeat tick and between the following ones; a negative
    // delay means no repeat, a negative interval a single tick.
    void SetRepeat(int16_t delayMs, int16_t intervalMs);
    bool IsPressed() const { return pressed_; }
    // Repaints when the state changes.
    void SetPressed(bool pressed);
    bool IsHeld() const { return held_; }
    bool IsRepeating() const { return repeating_; }

protected:
    // MsgButtonClicked to the button itself, then to the owner.
    void NotifyClicked();
    // Stops the running repeat timer, if any, and forgets that it was repeating.
    void StopRepeat();
    void Repaint();

private:
    void DrawFocusFrame();

    ButtonMode mode_ = ButtonMode::Momentary;
    bool pressed_ = false;
    bool held_ = false;
    bool notifyOnPress_ = false;
    int16_t repeatDelay_ = -1;
    int16_t repeatInterval_ = -1;
    uint32_t timer_ = 0;
    bool repeating_ = false;
};
