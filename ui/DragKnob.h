#pragma once

#include <cstdint>

#include "ui/BuiltinImages.h"
#include "ui/IconButton.h"

// A small image button that reports to its owner, at once, with MsgKnobDrag and a pointer to
// a delta {dx, dy}: (0, 0) when pressed and at every repeat tick while held still (the owner
// steps its value by one), the motion while dragged (repeats stop), and one pixel per arrow
// key.
class DragKnob : public IconButton {
public:
    // Style 4, the image centred, repeat after 400 ms and then every 50 ms, all ways.
    explicit DragKnob(Control* parent);

    // Its own repeat ticks step the owner.
    int32_t Handle(const Message& message) override;
    // The arrow keys move by one pixel.
    bool OnKeyDown(int32_t key) override;
    void OnPress(int32_t flags, Point point) override;
    void OnTrack(int32_t flags, Point point) override;
    virtual void OnRepeat();

    // The image of the type becomes the knob's, and its size the preferred size.
    void SetType(KnobType type);
    KnobType Type() const { return type_; }
    int32_t PreferredWidth() const { return preferredWidth_; }
    int32_t PreferredHeight() const { return preferredHeight_; }
    // Where the mouse was last seen on the knob while held, in its own coordinates.
    Point LastPoint() const { return last_; }

private:
    void SendDelta(Point delta);

    int32_t preferredWidth_ = 0;
    int32_t preferredHeight_ = 0;
    Point last_{};
    ImageRecord image_{};
    KnobType type_ = KnobType::AllWays;
};
