/*
 * Lays out, paints and selects slanted tabs in a row. Tab positions are not stored: Draw and
 * OnPress each walk the tabs from the left and add up text widths, so the sums in SpanOf and
 * OnPress must stay in step. Mouse and keys both end in Select, which alone changes selected_,
 * tells the owner and asks for a repaint. The setters for a tab's text and skipped mark only store
 * their values, which show at the next Draw.
 */
#include "ui/TabStrip.h"

#include "platform/PanelInput.h"

namespace {

constexpr int32_t kTextInset = 8;  // from a tab's left edge to its text
constexpr int32_t kOverlap = 3;    // pixels each tab shares with the next

}  // namespace

TabStrip::TabStrip(Control* parent, int32_t width, int32_t height) : Control(parent) {
    SetFocusable(true);
    // Edges come as left, right, top, bottom and are inclusive, hence the minus ones.
    SetRect({0, width - 1, 0, height - 1});
}

int32_t TabStrip::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    switch (message.id) {
    case MsgPaint: Draw(); return count + 1;
    case MsgPrimaryPress: OnPress(static_cast<int32_t>(message.param), *message.DataAs<const Point>()); return count + 1;
    case MsgPrimaryRelease: OnRelease(); return count + 1;
    default: return count;
    }
}

int32_t TabStrip::AddTab(const char* text) {
    tabs_.push_back({text ? text : ""});
    return TabCount();
}

void TabStrip::SetTabText(int32_t index, const char* text) {
    if (index < 0 || index >= TabCount()) return;
    tabs_[static_cast<size_t>(index)].text = text ? text : "";
}

void TabStrip::SetTabSkipped(int32_t index, bool skipped) {
    if (index < 0 || index >= TabCount()) return;
    tabs_[static_cast<size_t>(index)].skipped = skipped;
}

bool TabStrip::Select(int32_t index) {
    if (index < 0 || index >= TabCount()) return false;
    // selected_ starts at 0, so choosing the first tab of a new strip succeeds without a notice or
    // a repaint.
    if (index == selected_) return true;
    // Stored before the notice goes out, so that an owner asking for Selected() in response gets
    // the new tab.
    selected_ = index;
    NotifyOwner(MsgTabSelected);
    Invalidate();
    RequestRedraw();
    return true;
}

// A tab's hit width is its drawn width less the overlap.
void TabStrip::OnPress(int32_t, Point point) {
    const int32_t h = Height();
    int32_t right = 0;
    for (size_t k = 0; k < tabs_.size(); ++k) {
        // The 6 is SpanOf's 9 less the overlap of 3. In a strip 20 high, texts 30 and 40 wide end
        // at 46 and 102, so x = 45 picks the first tab and x = 46 the second.
        right += TextWidth(tabs_[k].text.c_str()) + h / 2 + 6;
        if (right > point.x && !tabs_[k].skipped) {
            Select(static_cast<int32_t>(k));
            break;
        }
    }
    SetCapture();
}

void TabStrip::OnRelease() { ReleaseCapture(); }

bool TabStrip::OnKeyDown(int32_t key) {
    const bool shift = (Qualifiers() & kQualifierShift) != 0;
    // Stepping past either end gives an index that Select refuses, so the selection stays put, yet
    // the key still counts as handled.
    if (key == kKeyLeft) Select(shift ? 0 : selected_ - 1);
    else if (key == kKeyRight) Select(shift ? TabCount() - 1 : selected_ + 1);
    else return Control::OnKeyDown(key);
    return true;
}

TabStrip::TabSpan TabStrip::SpanOf(const Tab& tab, int32_t left) {
    const int32_t h = Height();
    // In a strip 20 high, a text 30 wide at left 0 gives right = 49 and slant = 39; the next tab
    // then starts at 46.
    const int32_t right = left + TextWidth(tab.text.c_str()) + h / 2 + 9;
    return {left, right - h / 2, right};
}

// Phases, tab by tab from the left: the selected tab's face, the text, the outline. The
// line one pixel below the strip joins the strip to what lies under it.
void TabStrip::Draw() {
    const int32_t w = Width();
    const int32_t h = Height();
    FillRect(LocalBounds(), background_);
    DrawLine(0, h - 1, w - 1, h - 1, baseLine_);
    DrawLineAt(0, h, w - 1, h, Palette::LightLine);
    int32_t left = 0;
    for (size_t k = 0; k < tabs_.size(); ++k) {
        const TabSpan span = SpanOf(tabs_[k], left);
        const bool selected = static_cast<int32_t>(k) == selected_;
        if (selected) DrawSelectedFace(span);
        DrawTabText(tabs_[k], span, selected);
        DrawOutline(span, k == 0 || selected, static_cast<int32_t>(k) + 1 == selected_);
        if (selected && HasFocus()) DrawFocusFrame(span);
        left = span.right - kOverlap;
    }
}

void TabStrip::DrawSelectedFace(const TabSpan& span) {
    const int32_t h = Height();
    // Painting over the base line and the line below it opens the selected tab towards the area
    // under the strip.
    DrawLine(span.left, h - 1, span.right - 1, h - 1, Palette::Background);
    DrawLineAt(span.left, h, span.right - 1, h, Palette::Background);
    DrawLine(span.left + 1, 1, span.left + 1, h - 1, Palette::LightLine);
    DrawLine(span.left + 1, 1, span.slant - 1, 1, Palette::LightLine);
    if (background_ != Palette::Background) DrawLine(span.slant - 1, 1, span.right - 2, h - 1, Palette::LightLine);
}

void TabStrip::DrawTabText(const Tab& tab, const TabSpan& span, bool selected) {
    const int32_t x = span.left + kTextInset;
    const int32_t y = Height() - 1 - DisplayMetrics().textHeight;
    if (tab.skipped || !IsEnabled()) {
        // The shadow goes first, one pixel down and right, so that the text drawn next lies on top
        // of it.
        DrawText(x + 1, y + 1, Palette::TextShadow, tab.text.c_str());
        DrawText(x, y, selected ? otherText_ : Palette::EditFace, tab.text.c_str());
        return;
    }
    DrawText(x, y, selected ? selectedText_ : otherText_, tab.text.c_str());
}

// The left edge runs down to the base line for the first and the selected tab; the slant
// stops short of a selected tab that follows.
void TabStrip::DrawOutline(const TabSpan& span, bool tall, bool nextSelected) {
    const int32_t h = Height();
    DrawLine(span.left, 0, span.left, tall ? h - 1 : h - 6, Palette::Text);
    DrawLine(span.left, 0, span.slant, 0, Palette::Text);
    // With slant 39, right 49 and height 20, the slant normally ends at (48, 18). Before a
    // selected tab it ends at (46, 14), on that tab's left edge, so it does not run into its face.
    if (nextSelected) DrawLine(span.slant, 0, span.right - 3, h - 6, Palette::Text);
    else DrawLine(span.slant, 0, span.right - 1, h - 2, Palette::Text);
}

void TabStrip::DrawFocusFrame(const TabSpan& span) {
    const int32_t h = Height();
    for (int32_t x = span.left + 4; x < span.right - 6; x += 3) {
        DrawDot(x, 3, Palette::FocusFrame);
        DrawDot(x, h - 4, Palette::FocusFrame);
    }
    for (int32_t y = 3; y < h - 4; y += 2) {
        DrawDot(span.left + 3, y, Palette::FocusFrame);
        DrawDot(span.right - 6, y, Palette::FocusFrame);
    }
}

// Equal edges make a rectangle of one pixel, because the edges are inclusive.
void TabStrip::DrawDot(int32_t x, int32_t y, int32_t colour) { FillRect({x, x, y, y}, colour); }
