#include "ui/PopupMenu.h"

#include <algorithm>

#include "platform/PanelInput.h"
#include "ui/BuiltinImages.h"

namespace {

// Inside the menu's border.
constexpr int32_t kFrame = 2;
constexpr int32_t kTextInset = 3;
// An entry's icon is as wide as its pixels and this much more in the menu's width.
constexpr int32_t kIconGap = 5;
// The text of an entry with an icon starts this far right of the entry area plus the icon.
constexpr int32_t kIconTextInset = 7;
constexpr PackedRGB kHighlightColour = PackRGB(0, 0, 0);

}  // namespace

PopupMenu::PopupMenu(Control* parent) : Control(parent) { StoreHidden(true); }

// A line of text; 1 without the panel service, so that rows can still be counted.
int32_t PopupMenu::RowHeight() { return std::max(DisplayMetrics().textHeight, 1); }

void PopupMenu::Repaint() {
    Invalidate();
    RequestRedraw();
}

// Messages ------------------------------------------------------------------------------

int32_t PopupMenu::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    switch (message.id) {
    case MsgPrimaryPress:
    case MsgBothPress: OnPress(*message.DataAs<const Point>()); break;
    case MsgPrimaryRelease:
    case MsgBothRelease: OnRelease(*message.DataAs<const Point>()); break;
    case MsgMouseMove: OnTrack(*message.DataAs<const Point>()); break;
    case MsgPaint: Draw(); break;
    case MsgFocusLost: OnFocusLost(); break;
    case MsgResized: OnResize(*message.ParamAs<const Size>()); break;
    case MsgHiddenChanged: OnShown(message.param != 0); break;
    default: return count;
    }
    return count + 1;
}

void PopupMenu::OnPress(Point point) {
    if (ContainsPoint(point)) OnTrack(point);
    else Close();
}

// A release over no entry closes the menu only once the mouse has been inside it, so the
// release of the press that opened the menu leaves it open.
void PopupMenu::OnRelease(Point point) {
    const int32_t index = ItemAt(point);
    if (index >= 0) {
        highlight_ = index;
        Close();
        NotifyOwner(MsgPopupChosen);
        return;
    }
    if (inside_) Close();
}

// The arrows scroll while the mouse is level with them, also from outside the menu.
void PopupMenu::OnTrack(Point point) {
    if (ContainsPoint(point)) inside_ = true;
    if (upArrowShown_ && point.y <= upArrowBox_.bottom) {
        Scroll(-1);
        return;
    }
    if (downArrowShown_ && point.y >= downArrowBox_.top) {
        Scroll(1);
        return;
    }
    const int32_t index = ItemAt(point);
    if (index != highlight_) SelectItem(index);
}

bool PopupMenu::OnKeyDown(int32_t key) {
    switch (key) {
    case kKeyEnter:
        // With nothing highlighted there is no choice to report: the menu only closes.
        if (highlight_ >= 0) NotifyOwner(MsgPopupChosen);
        Close();
        return true;
    case kKeyEscape: Close(); return true;
    case kKeyUp:
        if (highlight_ - 1 >= 0) SelectItem(highlight_ - 1);
        return true;
    case kKeyDown:
        if (highlight_ + 1 < EntryCount()) SelectItem(highlight_ + 1);
        return true;
    default: return Control::OnKeyDown(key);
    }
}

void PopupMenu::Close() {
    if (IsHidden()) return;
    SetHidden(true);
    if (Control* parent = ParentControl()) {
        parent->Invalidate();
        parent->RequestRedraw();
    }
    NotifyOwner(MsgPopupClosed);
}

void PopupMenu::OnFocusLost() { Close(); }

void PopupMenu::OnShown(bool hidden) {
    if (hidden) return;
    firstVisible_ = 0;
    highlight_ = -1;
    inside_ = false;
    AutoSize();
    Layout();
}

void PopupMenu::OnResize(Size size) {
    visibleRows_ = (size.height - 2 * kFrame) / RowHeight();
    Layout();
}

// Entries and scrolling -----------------------------------------------------------------

int32_t PopupMenu::SelectItem(int32_t index) {
    if (index < 0) {
        highlight_ = -1;
    } else if (index < EntryCount()) {
        highlight_ = index;
        if (index < firstVisible_) {
            firstVisible_ = index;
            Layout();
        } else {
            ScrollIntoLastRow(index);
        }
    }
    if (IsShown()) Repaint();
    return highlight_;
}

// An entry below the rows shown scrolls up into the last row. The up arrow that the scroll
// may bring takes a row of its own, so the list goes on until the entry shows.
void PopupMenu::ScrollIntoLastRow(int32_t index) {
    auto lastRow = [this] { return entryArea_.Height() / RowHeight() + firstVisible_ - 1; };
    const int32_t last = lastRow();
    if (!(firstVisible_ < last && last < index)) return;
    firstVisible_ += index - last;
    Layout();
    while (lastRow() < index && firstVisible_ < index) {
        ++firstVisible_;
        Layout();
    }
}

// Leaving the top row brings the up arrow, which covers that row: the first step down skips
// one more entry, and the step back up to entry 1 goes to 0, where the arrow goes again.
void PopupMenu::Scroll(int32_t step) {
    int32_t first = firstVisible_ + step;
    if (step > 0 && firstVisible_ == 0) ++first;
    first = std::min(first, EntryCount());
    if (step < 0 && first == 1 && upArrowShown_) first = 0;
    first = std::max(first, 0);
    if (first == firstVisible_) return;
    firstVisible_ = first;
    highlight_ = -1;
    Layout();
    Repaint();
}

// Beside the entries there is no entry, whatever the height.
int32_t PopupMenu::ItemAt(Point point) const {
    if (EntryCount() == 0 || !entryArea_.Contains(point)) return -1;
    const int32_t index = (point.y - entryArea_.top) / RowHeight() + firstVisible_;
    return index < EntryCount() ? index : -1;
}

// Geometry ------------------------------------------------------------------------------

void PopupMenu::AutoSize() {
    int32_t width = 0;
    if (entries_) {
        for (const MenuEntry* entry = entries_->First(); entry; entry = entries_->Next())
            width = std::max(width, TextWidth(entry->name.Text()) + (entry->icon ? entry->icon->width + kIconGap : 0));
    }
    Rect rect = GetRect();
    rect.right = rect.left + std::max(width + 10, minimumWidth_) - 1;
    if (EntryCount() > 0) rect.bottom = rect.top + EntryCount() * RowHeight() + 3;
    SetRect(KeptInsideParent(rect));
}

// Moved left (up) when it passes the parent's right (bottom) edge, and cut to the parent.
Rect PopupMenu::KeptInsideParent(Rect rect) {
    const Control* parent = ParentControl();
    if (parent == nullptr) return rect;
    const Rect bounds = parent->LocalBounds();
    if (rect.right > bounds.right) rect = rect.Offset(bounds.right - rect.right, 0);
    if (rect.bottom > bounds.bottom) rect = rect.Offset(0, bounds.bottom - rect.bottom);
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, bounds.right);
    rect.bottom = std::min(rect.bottom, bounds.bottom);
    return rect;
}

// The arrows take a text line each at the top and bottom of the entry area when entries are
// hidden above or below it.
void PopupMenu::Layout() {
    const Rect bounds = LocalBounds();
    const int32_t rowHeight = RowHeight();
    entryArea_ = {kFrame, bounds.right - kFrame, kFrame, bounds.bottom - kFrame};
    int32_t rows = visibleRows_;
    upArrowShown_ = firstVisible_ > 0;
    if (upArrowShown_) {
        upArrowBox_ = {kFrame, bounds.right - kFrame, kFrame, kFrame + rowHeight - 1};
        entryArea_.top += rowHeight;
        --rows;
    }
    downArrowShown_ = EntryCount() > 0 && rows < EntryCount() - firstVisible_;
    if (downArrowShown_) {
        downArrowBox_ = {kFrame, bounds.right - kFrame, entryArea_.bottom - rowHeight + 1, entryArea_.bottom};
        entryArea_.bottom -= rowHeight;
    }
}

// Painting ------------------------------------------------------------------------------

void PopupMenu::Draw() {
    DrawBorder(LocalBounds(), 0);
    if (upArrowShown_) {
        const ImageRecord& up = ArrowImage(Arrow::Up);
        DrawImageRecord(*this, up, (upArrowBox_.Width() - up.width) / 2, upArrowBox_.top + 2);
    }
    if (downArrowShown_) {
        const ImageRecord& down = ArrowImage(Arrow::Down);
        DrawImageRecord(*this, down, (downArrowBox_.Width() - down.width) / 2, downArrowBox_.bottom - 9);
    }
    SetClipBox(entryArea_);
    DrawRows();
    ResetClipBox();
}

void PopupMenu::DrawRows() {
    if (entries_ == nullptr) return;
    const int32_t rowHeight = RowHeight();
    int32_t top = entryArea_.top;
    int32_t index = 0;
    for (const MenuEntry* entry = entries_->First(); entry; entry = entries_->Next(), ++index) {
        if (index < firstVisible_) continue;
        if (top + rowHeight - 1 > entryArea_.bottom) break;
        const bool highlighted = index == highlight_;
        if (highlighted) FillRectRGB({entryArea_.left, entryArea_.right, top, top + rowHeight - 1}, kHighlightColour);
        int32_t x = entryArea_.left + kTextInset;
        if (const MenuIcon* icon = entry->icon) {
            DrawRGBImage(icon->pixels, icon->width, icon->height, x, top);
            x = entryArea_.left + icon->width + kIconTextInset;
        }
        DrawText(x, top, highlighted ? Palette::HighlightText : Palette::Text, entry->name.Text());
        top += rowHeight;
    }
}
