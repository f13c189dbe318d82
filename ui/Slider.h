#pragma once

#include <cstdint>

#include "ui/Control.h"
#include "ui/SliderThumb.h"

// A horizontal position control: a track with a thumb, moved by clicking the track,
// dragging the thumb or the Left and Right keys. Every change is sent at once to the parent
// (not the owner) as MsgSliderMoved with the new position.
class Slider : public Control {
public:
    // Range 0..0 (the thumb cannot move), position 0, a 40-pixel thumb; focusable.
    explicit Slider(Control* parent);

    int32_t Handle(const Message& message) override;
    // Left and Right step by one; other keys go on to the parent.
    bool OnKeyDown(int32_t key) override;

    virtual void Draw();
    // A press on the track moves the thumb's left edge to the mouse; a release ends a drag.
    virtual void OnTrackClick(int32_t flags, Point point);
    // The thumb was grabbed: the slider takes the mouse until the release.
    virtual void OnThumbPressed();
    virtual void OnDrag(int32_t flags, Point point);

    // The scale follows from the width at the time of the call, so size the slider first.
    void SetRange(int32_t start, int32_t end);
    int32_t RangeStart() const { return start_; }
    int32_t RangeEnd() const { return end_; }
    // Pixels per unit; 0 for an empty range or a slider too narrow for its thumb.
    double Scale() const { return scale_; }
    int32_t Position() const { return position_; }
    // Limited to the range; places the thumb.
    void SetPosition(int32_t position);
    void SetLabel(const char* label) { thumb_->SetLabel(label); }
    int32_t ThumbWidth() const { return thumbWidth_; }
    void SetThumbWidth(int32_t width);
    void SetStyle(int16_t style) { style_ = style; }
    SliderThumb* Thumb() const { return thumb_; }

private:
    void UpdateScale();
    // The position for a thumb whose left edge lies `pixels` from the track's start.
    int32_t PositionAt(double pixels) const;
    void ReportPosition();

    int16_t style_ = 2;
    SliderThumb* thumb_;  // a child: the control tree owns it
    int32_t start_ = 0;
    int32_t end_ = 0;
    double scale_ = 0.0;
    int32_t anchor_ = 0;        // the x at which the thumb was grabbed
    int32_t grabPosition_ = 0;  // the position when it was grabbed
    int32_t position_ = 0;
    int32_t thumbWidth_ = 40;
    bool dragging_ = false;
};
