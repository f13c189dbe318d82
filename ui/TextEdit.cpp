/*
 * Turns mouse and key messages into changes of a text, a cursor, a selection and a scroll
 * position, the last three kept as character indices, and paints the result. MsgResized sets the
 * text box that measuring, scrolling and painting rely on. Mouse points become indices through
 * CharIndexAtX; arrow keys, typing and mouse selection then call ScrollToCursor to keep the cursor
 * in view. Edits set kChanged, which OnKeyDown reads to send MsgTextEdited and which Paint clears
 * when it sends MsgTextChanged. Gaining the focus stores the text that Undo brings back.
 */
#include "ui/TextEdit.h"

#include <algorithm>
#include <utility>

#include "platform/PanelInput.h"

namespace {

constexpr int32_t kKeyBackspace = 8;
constexpr int32_t kFirstPrintable = 32;
constexpr int32_t kLastPrintable = 126;
// The cursor is kept this far inside the text box while it scrolls.
constexpr int32_t kScrollMargin = 10;
constexpr int32_t kFramedTextMargin = 1;  // between a frame line and the text beside it

}  // namespace

// Paint fills the whole control itself, so no separate erase is needed before it.
TextEdit::TextEdit(Control* parent) : Control(parent) { SetNoErase(true); }

void TextEdit::Repaint() {
    Invalidate();
    RequestRedraw();
}

// Messages ------------------------------------------------------------------------------

int32_t TextEdit::Handle(const Message& message) {
    int32_t count = Control::Handle(message);
    switch (message.id) {
    case MsgPaint: Paint(); break;
    case MsgPrimaryPress: OnPress(*message.DataAs<const Point>()); break;
    case MsgPrimaryRelease: OnRelease(); break;
    case MsgMouseMove: OnDragSelect(*message.DataAs<const Point>()); break;
    case MsgResized: OnResize(*message.ParamAs<const Size>()); break;
    case MsgFocusGained: OnFocus(); break;
    case MsgFocusLost: OnKillFocus(); break;
    default: return count;
    }
    return count + 1;
}

void TextEdit::OnResize(Size size) {
    textBox_ = {0, size.width - 1, 0, size.height - 1};
    // Inside a frame the text keeps a pixel clear of its left and right lines.
    if (Has(kFramed)) textBox_ = {1 + kFramedTextMargin, size.width - 2 - kFramedTextMargin, 1, size.height - 2};
    // A framed field 100 wide has a text box from 2 to 97 and margins from 12 to 87.
    margins_ = {textBox_.left + kScrollMargin, textBox_.right - kScrollMargin, textBox_.top, textBox_.bottom};
    if (Has(kShowEnd)) ScrollToEnd();
    else firstVisible_ = 0;
}

void TextEdit::OnFocus() {
    focusText_ = text_;
    SetBit(kChanged, false);
    SetBit(kFocused, true);
    if (!Has(kSelectAllOnFocus)) return;
    selectionStart_ = 0;
    selectionEnd_ = Length();
    // The cursor goes to the start, so that a long text shows its beginning while all of it is
    // selected.
    cursor_ = 0;
    ScrollToCursor();
    SetBit(kArmed, false);
}

void TextEdit::OnKillFocus() {
    focusText_.clear();
    SetBit(kChanged, false);
    SetBit(kFocused, false);
    // The view returns to its resting end. The selection indices are kept, but Paint shows them
    // only while kFocused is set.
    if (Has(kShowEnd)) {
        ScrollToEnd();
        cursor_ = firstVisible_;
    } else {
        firstVisible_ = 0;
        cursor_ = 0;
    }
}

// The press that follows a select-all focus only arms the field, so that the selection
// survives the click that gave the focus.
void TextEdit::OnPress(Point point) {
    if (!Has(kArmed)) {
        SetBit(kArmed, true);
        return;
    }
    SetBit(kMouseSelecting, true);
    cursor_ = CharIndexAtX(point);
    // This also sets anchor_, the fixed end from which OnDragSelect stretches the selection.
    CollapseSelectionAtCursor();
    ScrollToCursor();
    SetCapture();
    Repaint();
}

void TextEdit::OnRelease() {
    ReleaseCapture();
    SetBit(kMouseSelecting, false);
}

void TextEdit::OnDragSelect(Point point) {
    if (!Has(kMouseSelecting)) return;
    const int32_t index = CharIndexAtX(point);
    // Moves within the same character boundary change nothing, so they cost no repaint.
    if (index == cursor_) return;
    cursor_ = index;
    // After a press at 5, dragging to 2 selects 2 to 5 and dragging on to 8 selects 5 to 8;
    // anchor_ stays at 5.
    selectionStart_ = std::min(anchor_, index);
    selectionEnd_ = std::max(anchor_, index);
    ScrollToCursor();
    Repaint();
}

// Operations ----------------------------------------------------------------------------

void TextEdit::SetText(const String& text) {
    if (text_ == text.Text()) return;
    text_ = text.Text();
    // The next Paint reports this as MsgTextChanged, just like typed edits, unless a focus change
    // clears the mark first.
    SetBit(kChanged, true);
    cursor_ = std::min(cursor_, Length());
    // A selection reaching past the new text is dropped, not shortened: 2 to 8 in a text cut to 5
    // characters becomes an empty one at 5.
    if (selectionEnd_ > Length()) {
        selectionStart_ = selectionEnd_ = anchor_ = Length();
    }
    if (Has(kShowEnd)) ScrollToEnd();
    else firstVisible_ = 0;
    Repaint();
}

void TextEdit::SetReadOnly(bool readOnly) {
    SetBit(kReadOnly, readOnly);
    Repaint();
}

bool TextEdit::SetShowEnd(bool showEnd) {
    const bool previous = Has(kShowEnd);
    // Only the setting changes here; the view follows at the next resize, text change or loss of
    // focus.
    SetBit(kShowEnd, showEnd);
    return previous;
}

void TextEdit::SetSelection(int32_t start, int32_t end, SelectionScroll scroll) {
    // In a text of 10 characters, (4, -1) selects 4 to 10 and (7, 3) selects 3 to 7. The cursor
    // stays where it is, so ToCursor scrolls to the cursor and not to the selection, and the
    // caller must ask for any repaint.
    if (end < 0 || end > Length()) end = Length();
    start = std::clamp(start, 0, Length());
    if (end < start) std::swap(start, end);
    selectionStart_ = start;
    selectionEnd_ = end;
    if (start == end) anchor_ = start;
    if (scroll == SelectionScroll::ToCursor) ScrollToCursor();
}

// Keys ----------------------------------------------------------------------------------

bool TextEdit::OnKeyDown(int32_t key) {
    const int32_t qualifiers = Qualifiers();
    bool handled = false;
    switch (key) {
    case kKeyBackspace: handled = OnBackspace(); break;
    case kKeyEnter:
        // Enter leaves the text alone: the owner hears of it first, then the base class gets the
        // key as a Tab.
        NotifyOwner(MsgTextEnter);
        return Control::OnKeyDown(kKeyTab);
    case kKeyLeft: handled = OnLeft(qualifiers); break;
    case kKeyRight: handled = OnRight(qualifiers); break;
    case kKeyDelete: handled = OnDelete(); break;
    default:
        if (key >= kFirstPrintable && key <= kLastPrintable) handled = OnCharacter(key, qualifiers);
        break;
    }
    // The mark stays set, because Paint still needs it for MsgTextChanged.
    if (Has(kChanged)) NotifyOwner(MsgTextEdited);
    if (!handled) return Control::OnKeyDown(key);
    Repaint();
    return true;
}

bool TextEdit::OnBackspace() {
    // A read-only field swallows Backspace and Delete, while OnCharacter lets printable keys go on
    // to the base class.
    if (IsReadOnly()) return true;
    // Stepping back and deleting there turns "abc" with the cursor at 2 into "ac" with the cursor
    // at 1. At the start of the text the other branch runs and finds nothing selected.
    if (selectionStart_ == selectionEnd_ && cursor_ > 0) {
        MoveCursor(-1);
        DeleteCharAtCursor();
        // The empty selection goes along, so that it never lies beyond the shorter text.
        CollapseSelectionAtCursor();
    } else {
        DeleteSelection();
    }
    return true;
}

bool TextEdit::OnDelete() {
    if (IsReadOnly()) return true;
    if (selectionStart_ == selectionEnd_) DeleteCharAtCursor();
    else DeleteSelection();
    return true;
}

bool TextEdit::OnLeft(int32_t qualifiers) {
    const bool moved = (qualifiers & kQualifierControl) ? MoveCursor(-cursor_) : MoveCursor(-1);
    // Without Shift the selection collapses even if the cursor was already at the start and could
    // not move.
    if (!(qualifiers & kQualifierShift)) CollapseSelectionAtCursor();
    else if (moved) ExtendSelectionLeft();
    ScrollToCursor();
    return true;
}

bool TextEdit::OnRight(int32_t qualifiers) {
    const bool moved = (qualifiers & kQualifierControl) ? MoveCursor(Length() - cursor_) : MoveCursor(1);
    if (!(qualifiers & kQualifierShift)) CollapseSelectionAtCursor();
    else if (moved) ExtendSelectionRight();
    ScrollToCursor();
    return true;
}

// A cursor that moved left inside the selection pulls its end back; anywhere else it
// becomes the start.
void TextEdit::ExtendSelectionLeft() {
    // With 2 to 5 selected, a cursor going from 5 to 4 leaves 2 to 4, and one going from 2 to 1
    // gives 1 to 5.
    if (selectionStart_ <= cursor_ && cursor_ < selectionEnd_) selectionEnd_ = cursor_;
    else selectionStart_ = cursor_;
    // A cursor that SetSelection left outside the selection must not turn it inside out.
    if (selectionEnd_ < selectionStart_) std::swap(selectionStart_, selectionEnd_);
}

void TextEdit::ExtendSelectionRight() {
    // With 2 to 5 selected, a cursor going from 2 to 3 leaves 3 to 5, and one going from 5 to 6
    // gives 2 to 6.
    if (selectionStart_ < cursor_ && cursor_ <= selectionEnd_) selectionStart_ = cursor_;
    else selectionEnd_ = cursor_;
    if (selectionEnd_ < selectionStart_) std::swap(selectionStart_, selectionEnd_);
}

bool TextEdit::OnCharacter(int32_t key, int32_t qualifiers) {
    if (IsReadOnly()) return false;
    if (qualifiers & kQualifierControl) {
        if (key != 'z') return false;
        Undo();
        return true;
    }
    if (qualifiers & kQualifierAlt) return false;
    // The order matters: deleting puts the cursor where the selection began, which is where the
    // character belongs. The move must follow the insert, because MoveCursor stops at the text's
    // length; at the end of "ab" the cursor can reach 3 only once the text has three characters.
    DeleteSelection();
    InsertChar(static_cast<char>(key));
    MoveCursor(1);
    CollapseSelectionAtCursor();
    ScrollToCursor();
    return true;
}

void TextEdit::Undo() {
    // There is a single step back and no redo, as the text being replaced is not kept.
    if (text_ != focusText_) {
        text_ = focusText_;
        SetBit(kChanged, true);
    }
    cursor_ = std::min(cursor_, Length());
    // The end is limited before the start, since the start is then held to the new end; this keeps
    // start <= end <= Length().
    selectionEnd_ = std::min(selectionEnd_, Length());
    selectionStart_ = std::min(selectionStart_, selectionEnd_);
    anchor_ = std::min(anchor_, Length());
    ScrollToCursor();
}

// Editing primitives --------------------------------------------------------------------

void TextEdit::DeleteSelection() {
    if (selectionStart_ == selectionEnd_) return;
    text_.erase(static_cast<size_t>(selectionStart_), static_cast<size_t>(selectionEnd_ - selectionStart_));
    // The cursor may have stood at either end of the selection or outside it; the start is valid
    // in the shortened text.
    cursor_ = selectionStart_;
    CollapseSelectionAtCursor();
    SetBit(kChanged, true);
    ScrollToCursor();
}

void TextEdit::InsertChar(char character) {
    // std::string::insert throws for a position past the end, so each change of the text must
    // leave cursor_ at most Length().
    text_.insert(static_cast<size_t>(cursor_), 1, character);
    SetBit(kChanged, true);
}

void TextEdit::DeleteCharAtCursor() {
    if (cursor_ >= Length()) return;
    text_.erase(static_cast<size_t>(cursor_), 1);
    SetBit(kChanged, true);
}

bool TextEdit::MoveCursor(int32_t step) {
    // A false result tells OnLeft and OnRight that the cursor was already at the limit, so a Shift
    // key leaves the selection as it is.
    const int32_t moved = std::clamp(cursor_ + step, 0, Length());
    if (moved == cursor_) return false;
    cursor_ = moved;
    return true;
}

void TextEdit::CollapseSelectionAtCursor() { selectionStart_ = selectionEnd_ = anchor_ = cursor_; }

// Measuring and scrolling ---------------------------------------------------------------

int32_t TextEdit::CharWidth(int32_t index) const {
    // The index must be below Length(). Positions are sums of single character widths, so cursor,
    // selection and mouse hits agree with each other.
    const char character[2] = {text_[static_cast<size_t>(index)], '\0'};
    return TextWidth(character);
}

int32_t TextEdit::RangeWidth(int32_t from, int32_t to) const {
    int32_t width = 0;
    for (int32_t i = from; i < to; ++i) width += CharWidth(i);
    return width;
}

// The character boundary nearest to the point, counted from the first visible character;
// to the left of the box the walk goes back over the characters scrolled out of view.
int32_t TextEdit::CharIndexAtX(Point point) const {
    int32_t d = point.x - textBox_.left;
    int32_t index = firstVisible_;
    if (d > 0) {
        // Doubling d compares it with half a character without rounding. With characters 8 wide, d
        // = 11 ends 3 pixels into the second one and gives boundary 1, while d = 13 ends 5 pixels
        // in and gives boundary 2.
        for (; index < Length() && CharWidth(index) < 2 * d; ++index) d -= CharWidth(index);
    } else {
        for (; index > 0 && 2 * -d > CharWidth(index - 1); --index) d += CharWidth(index - 1);
    }
    return index;
}

// Keeps the cursor about kScrollMargin pixels inside the text box: s is the cursor's
// distance from the first visible character, negative when it lies before it.
void TextEdit::ScrollToCursor() {
    // A shortened text can leave the first visible index past its end, where CharWidth must not
    // read.
    if (firstVisible_ > Length()) firstVisible_ = 0;
    if (text_.empty()) return;
    // With margins 12 and 87, characters 8 wide and nothing scrolled, a cursor at 12 has s = 96;
    // two characters scroll out and s becomes 80.
    int32_t s = cursor_ >= firstVisible_ ? RangeWidth(firstVisible_, cursor_) : -RangeWidth(cursor_, firstVisible_);
    while (s > margins_.right && firstVisible_ < Length()) s -= CharWidth(firstVisible_++);
    while (s < margins_.left && firstVisible_ > 0) s += CharWidth(--firstVisible_);
}

void TextEdit::ScrollToEnd() {
    const int32_t boxWidth = textBox_.Width();
    int32_t width = 0;
    // Walks back from the end while whole characters still fit: a box 30 wide with characters 8
    // wide shows the last three.
    int32_t first = Length();
    while (first > 0 && width + CharWidth(first - 1) <= boxWidth) width += CharWidth(--first);
    firstVisible_ = first;
}

// Painting ------------------------------------------------------------------------------

void TextEdit::Paint() {
    FillRect(LocalBounds(), Palette::EditFace);
    if (Has(kFramed)) DrawBorder(LocalBounds(), -1);
    // The selection is a filled rectangle, so it must come before the text, which it would
    // otherwise cover.
    if (selectionStart_ != selectionEnd_ && Has(kFocused)) PaintSelection();
    PaintText();
    if (Has(kFocused)) PaintCursor();
    if (!Has(kChanged)) return;
    // Cleared before the notice, so that a text set by the owner in response is marked anew and
    // reported after its own repaint.
    SetBit(kChanged, false);
    NotifyOwner(MsgTextChanged);
}

// Centred in a box taller than a line, so the text sits as far from the top as the bottom.
int32_t TextEdit::TextTop() const {
    return textBox_.top + std::max(0, (textBox_.Height() - DisplayMetrics().textHeight) / 2);
}

void TextEdit::PaintSelection() {
    // A selection that begins in the scrolled-out part is painted from the first visible character
    // on.
    const int32_t start = std::max(selectionStart_, firstVisible_);
    if (selectionEnd_ <= start) return;
    const int32_t left = textBox_.left + RangeWidth(firstVisible_, start);
    if (left > textBox_.right) return;
    // The right edge is inclusive: three characters 8 wide from x = 2 fill 2 to 25.
    const int32_t right = std::min(left + RangeWidth(start, selectionEnd_) - 1, textBox_.right);
    FillRect({left, right, textBox_.top, textBox_.bottom}, Palette::Selection);
}

// The visible part of the text, cut before the first character that would pass the box.
void TextEdit::PaintText() {
    if (firstVisible_ >= Length()) return;
    int32_t end = firstVisible_;
    // A character fits if its last pixel does. In a box from 2 to 97, the twelfth character 8 wide
    // covers 90 to 97 and is still shown.
    for (int32_t x = textBox_.left; end < Length() && x + CharWidth(end) - 1 <= textBox_.right; ++end)
        x += CharWidth(end);
    const std::string shown = text_.substr(static_cast<size_t>(firstVisible_), static_cast<size_t>(end - firstVisible_));
    DrawText(textBox_.left, TextTop(), IsReadOnly() ? Palette::ReadOnlyText : Palette::EditText, shown.c_str());
}

void TextEdit::PaintCursor() {
    if (cursor_ < firstVisible_) return;
    // The line stands at the left edge of the character at cursor_, or just after the last one
    // when the cursor is at the end.
    const int32_t x = textBox_.left + RangeWidth(firstVisible_, cursor_);
    if (x > textBox_.right) return;
    DrawLine(x, textBox_.top, x, textBox_.bottom, Palette::ReadOnlyText);
}
