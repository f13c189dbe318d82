/*
 * Keeps a position within a range and shows it as a thumb between two arrows. Track presses,
 * drags, arrow buttons and keys all end in ScrollBy, which moves through SetPosition and notifies
 * the owner. The arrows and thumb are child buttons whose presses come back as notifications.
 * LayoutThumb turns range, page and position into pixels and leaves in travel_ the distance that
 * dragging needs to convert pixels back.
 */
#include "ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/PanelInput.h"
#include "ui/BuiltinImages.h"

namespace {

constexpr int16_t kRepeatDelayMs = 400;
constexpr int16_t kRepeatIntervalMs = 50;

IconButton* MakeArrow(Control* bar) {
    auto* arrow = new IconButton(bar);
    arrow->SetRepeat(kRepeatDelayMs, kRepeatIntervalMs);
    arrow->SetFocusable(true);
    arrow->SetImageAlign(ImageAlign::Centre, ImageAlign::Centre);
    return arrow;
}

}  // namespace

ScrollBar::ScrollBar(Control* parent)
    : Control(parent), thumb_(new LabelButton(this)), first_(MakeArrow(this)), second_(MakeArrow(this)) {
    thumb_->SetMode(ButtonMode::Toggle);
    SetFocusable(true);
    SetVertical(false);
}

int32_t ScrollBar::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    const auto flags = static_cast<int32_t>(message.param);
    switch (message.id) {
    case MsgPaint: Draw(); return count + 1;
    case MsgResized: OnResize(*message.ParamAs<const Size>()); return count + 1;
    case MsgPrimaryPress: OnTrackPress(flags, *message.DataAs<const Point>()); return count + 1;
    case MsgPrimaryRelease: OnRelease(); return count + 1;
    case MsgMouseMove: OnDrag(flags, *message.DataAs<const Point>()); return count + 1;
    case MsgNotify: return count + HandleNotification(message);
    default: return count;
    }
}

// The thumb's press starts a drag; each arrow's press and repeat ticks step.
int32_t ScrollBar::HandleNotification(const Message& message) {
    const auto code = static_cast<MessageId>(message.data);
    const MessageNode* sender = NotificationSender(message);
    if (sender == thumb_ && code == MsgPrimaryPress) {
        OnThumbPressed();
        return 1;
    }
    // An arrow steps once at the press itself and again at each repeat tick; its click
    // notification is ignored, or one press would step twice.
    if (code != MsgPrimaryPress && code != MsgButtonRepeat) return 0;
    if (sender == first_) StepBack();
    else if (sender == second_) StepForward();
    else return 0;
    return 1;
}

void ScrollBar::SetVertical(bool vertical) {
    // Only the flag and the images change here. The arrows keep their places until the next
    // OnResize, so the orientation belongs before the sizing.
    vertical_ = vertical;
    first_->SetImages(&ArrowImage(vertical ? Arrow::Up : Arrow::Left), nullptr, nullptr, nullptr);
    second_->SetImages(&ArrowImage(vertical ? Arrow::Down : Arrow::Right), nullptr, nullptr, nullptr);
}

void ScrollBar::SetRange(int32_t a, int32_t b) {
    minimum_ = std::min(a, b);
    maximum_ = std::max(a, b);
    position_ = std::clamp(position_, minimum_, maximum_);
    // A page longer than the new range has to shrink with it; the call also lays the thumb out
    // again.
    SetPage(page_);
}

void ScrollBar::SetPage(int32_t page) {
    page_ = std::min(page, maximum_ - minimum_ + 1);
    LayoutThumb();
}

void ScrollBar::SetPosition(int32_t position) {
    // The minimum is applied last, so it wins when the page covers the whole range. With range
    // 0..99 and page 20, a request for 95 gives 80.
    const int32_t limited = std::max(std::min(position, maximum_ - page_ + 1), minimum_);
    if (limited == position_) return;
    position_ = limited;
    LayoutThumb();
    Invalidate();
    RequestRedraw();
}

void ScrollBar::ScrollBy(int32_t n) {
    const int32_t before = position_;
    SetPosition(position_ + n);
    // Compared after limiting, so pushing against either end of the range posts nothing.
    if (position_ != before) NotifyOwner(MsgScrolled);
}

void ScrollBar::StepBack() { ScrollBy(-step_); }

void ScrollBar::StepForward() { ScrollBy(step_); }

void ScrollBar::OnResize(Size size) {
    const int32_t t = thickness_;
    if (vertical_) {
        first_->SetRect({1, size.width - 2, 1, t - 1});
        second_->SetRect({1, size.width - 2, size.height - t, size.height - 2});
    } else {
        // With 16-pixel arrows and a width of 200, the first covers columns 1 to 15 and the second
        // 184 to 198, leaving the border free.
        first_->SetRect({1, t - 1, 1, size.height - 2});
        second_->SetRect({size.width - t, size.width - 2, 1, size.height - 2});
    }
    LayoutThumb();
}

// The thumb's length is the page's share of the track between the arrows; it travels over
// the rest of the track as the position goes from the minimum to the last page.
void ScrollBar::LayoutThumb() {
    const Rect bounds = LocalBounds();
    const int32_t track = (vertical_ ? bounds.Height() : bounds.Width()) - 2 * thickness_;
    // In a vertical bar 232 high with 16-pixel arrows, the track is 200. Range 0..99 and page 20
    // give length 40 and travel 160; position 40 is half of the 80 positions, so the offset is 80
    // and the thumb spans rows 96 to 136.
    const int32_t length = page_ * track / (maximum_ - minimum_ + 1);
    travel_ = track - length;
    int32_t offset = 0;
    if (Positions() > 0) {
        const double share = (static_cast<double>(position_) - minimum_) / Positions();
        offset = static_cast<int32_t>(std::lround(share * travel_));
    }
    const int32_t start = offset + thickness_;
    if (vertical_) thumb_->SetRect({1, bounds.right - 1, start, start + length});
    else thumb_->SetRect({start, start + length, 1, bounds.bottom - 1});
}

void ScrollBar::OnTrackPress(int32_t, Point point) {
    const Rect thumb = thumb_->GetRect();
    const int32_t along = Along(point);
    if (along < (vertical_ ? thumb.top : thumb.left)) ScrollBy(-page_);
    else if (along > (vertical_ ? thumb.bottom : thumb.right)) ScrollBy(page_);
}

void ScrollBar::OnThumbPressed() {
    SetCapture();
    // The thumb is a toggle, whose presses flip its state, so the state is cleared as the drag
    // starts.
    thumb_->SetPressed(false);
    remainder_ = 0.0;
    dragging_ = true;
    lastDrag_ = {0, 0};
    SetFocus();
}

// A pixel of travel is worth Positions() / travel positions; the fraction left over is
// carried to the next move. A thumb that cannot travel (the page covers the range) is not
// dragged.
void ScrollBar::OnDrag(int32_t, Point point) {
    if (!dragging_) return;
    const int32_t last = Along(lastDrag_);
    // A last coordinate of 0 stands for no earlier point, so the first move after the press only
    // records where the mouse is.
    const int32_t movement = last == 0 ? 0 : Along(point) - last;
    lastDrag_ = point;
    if (travel_ <= 0 || Positions() <= 0) return;
    // With 80 positions over 160 pixels, a move of 3 pixels is worth 1.5: it scrolls by 1 and
    // carries 0.5, and one more pixel then completes the next position.
    const double amount = static_cast<double>(movement) * Positions() / travel_ + remainder_;
    const double whole = std::trunc(amount);
    remainder_ = amount - whole;
    if (whole != 0.0) ScrollBy(static_cast<int32_t>(whole));
}

void ScrollBar::OnRelease() {
    ReleaseCapture();
    remainder_ = 0.0;
    dragging_ = false;
}

bool ScrollBar::OnKeyDown(int32_t key) {
    const int32_t back = vertical_ ? kKeyUp : kKeyLeft;
    const int32_t forward = vertical_ ? kKeyDown : kKeyRight;
    if (key == back) ScrollBy(-step_);
    else if (key == forward) ScrollBy(step_);
    else return false;
    // An arrow key along the bar counts as handled even at the end of the range, where nothing
    // moves.
    return true;
}

void ScrollBar::Draw() {
    // The style is handed to the children at each paint, which is why SetStyle only stores it.
    thumb_->SetStyle(style_);
    first_->SetStyle(style_);
    second_->SetStyle(style_);
    DrawBorder(LocalBounds(), -1);
}
