#pragma once

#include <cstdint>

#include "ui/Control.h"
#include "ui/IconButton.h"
#include "ui/LabelButton.h"

// A thumb between two arrow buttons that repeat while held. Pressing the track pages,
// dragging the thumb scrolls in proportion, and the arrow keys along the bar step. A change
// made through the bar posts MsgScrolled to the owner; SetPosition itself stays silent.
class ScrollBar : public Control {
public:
    // Horizontal, range 0..0, page 20, 16-pixel arrows; focusable.
    explicit ScrollBar(Control* parent);

    int32_t Handle(const Message& message) override;
    bool OnKeyDown(int32_t key) override;

    virtual void Draw();
    // Places the arrows at the ends and the thumb between them.
    virtual void OnResize(Size size);
    // A press on the track before or after the thumb pages back or forward.
    virtual void OnTrackPress(int32_t flags, Point point);
    virtual void OnRelease();
    virtual void OnThumbPressed();
    virtual void OnDrag(int32_t flags, Point point);
    virtual void StepBack();
    virtual void StepForward();

    void SetVertical(bool vertical);
    bool IsVertical() const { return vertical_; }
    // The bounds in either order; the position is moved inside them.
    void SetRange(int32_t a, int32_t b);
    int32_t Minimum() const { return minimum_; }
    int32_t Maximum() const { return maximum_; }
    // At most the whole range.
    void SetPage(int32_t page);
    int32_t Page() const { return page_; }
    int32_t Position() const { return position_; }
    // Limited to minimum .. maximum - page + 1.
    void SetPosition(int32_t position);
    // Moves by n and notifies the owner when the position changed.
    void ScrollBy(int32_t n);
    void SetStep(int32_t step) { step_ = step; }
    void SetStyle(int16_t style) { style_ = style; }
    // Pixels across the bar: its arrows are this long, and so is a grid's bar this wide.
    int32_t Thickness() const { return thickness_; }

    LabelButton* Thumb() const { return thumb_; }
    IconButton* FirstArrow() const { return first_; }
    IconButton* SecondArrow() const { return second_; }

private:
    void LayoutThumb();
    int32_t HandleNotification(const Message& message);
    // The coordinate along the bar.
    int32_t Along(Point point) const { return vertical_ ? point.y : point.x; }
    // The positions the thumb can take beyond the first: maximum - page - minimum + 1.
    int32_t Positions() const { return maximum_ - page_ - minimum_ + 1; }

    int16_t style_ = 2;
    int32_t thickness_ = 16;
    int32_t step_ = 1;
    bool vertical_ = false;
    // Children: the control tree owns them.
    LabelButton* thumb_;
    IconButton* first_;
    IconButton* second_;
    int32_t minimum_ = 0;
    int32_t maximum_ = 0;
    double remainder_ = 0.0;  // the part of a scroll amount not yet scrolled
    int32_t page_ = 20;
    Point lastDrag_{};
    int32_t position_ = 0;
    bool dragging_ = false;
    int32_t travel_ = 0;  // pixels the thumb can move
};
