#pragma once

#include <cstdint>
#include <string>

#include "foundation/String.h"
#include "ui/Control.h"

// Whether SetSelection scrolls the text so that the cursor shows.
enum class SelectionScroll { Keep, ToCursor };

// The toolkit's single-line editable text: a framed field with a text cursor, a selection,
// horizontal scrolling, placement and selection by mouse, keyboard editing, and undo back to
// the text it had when it got the focus. It tells its owner of every edit (MsgTextEdited),
// of a changed text after the repaint that follows edits (MsgTextChanged) and of Enter
// (MsgTextEnter). Indices count characters (bytes) of the text.
class TextEdit : public Control {
public:
    explicit TextEdit(Control* parent);

    int32_t Handle(const Message& message) override;
    bool OnKeyDown(int32_t key) override;

    // Replaces the text (nothing when equal); the cursor and the selection stay within it.
    void SetText(const String& text);
    String GetText() const { return String(text_.c_str()); }
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return (state_ & kReadOnly) != 0; }
    // While not editing, show the end of the text rather than its start. Returns the
    // previous setting.
    bool SetShowEnd(bool showEnd);
    // Selects start .. end - 1, both limited to the text; an end of -1 means the end of the
    // text. The ends are swapped when end < start.
    void SetSelection(int32_t start, int32_t end, SelectionScroll scroll);
    // Forgets the text that undo goes back to.
    void ClearOriginal() { focusText_.clear(); }

    int32_t Cursor() const { return cursor_; }
    int32_t SelectionStart() const { return selectionStart_; }
    int32_t SelectionEnd() const { return selectionEnd_; }
    int32_t FirstVisible() const { return firstVisible_; }

protected:
    virtual void Paint();
    virtual void OnPress(Point point);
    virtual void OnRelease();
    virtual void OnDragSelect(Point point);
    virtual void OnResize(Size size);
    virtual void OnFocus();
    virtual void OnKillFocus();

    // The text when the control got the focus: what undo restores.
    const std::string& FocusText() const { return focusText_; }
    const std::string& Text() const { return text_; }

private:
    // State bits.
    static constexpr uint32_t kChanged = 1;         // edited since the last repaint
    static constexpr uint32_t kReadOnly = 2;
    static constexpr uint32_t kFocused = 4;
    static constexpr uint32_t kSelectAllOnFocus = 8;
    static constexpr uint32_t kMouseSelecting = 16;
    static constexpr uint32_t kFramed = 32;
    static constexpr uint32_t kArmed = 64;          // a press places the cursor
    static constexpr uint32_t kShowEnd = 128;

    bool Has(uint32_t bit) const { return (state_ & bit) != 0; }
    void SetBit(uint32_t bit, bool on) { state_ = on ? state_ | bit : state_ & ~bit; }
    int32_t Length() const { return static_cast<int32_t>(text_.size()); }
    void Repaint();

    // Keys.
    bool OnBackspace();
    bool OnLeft(int32_t qualifiers);
    bool OnRight(int32_t qualifiers);
    bool OnDelete();
    bool OnCharacter(int32_t key, int32_t qualifiers);
    void Undo();
    // Moves one end of the selection to the cursor, which moved from where it was.
    void ExtendSelectionLeft();
    void ExtendSelectionRight();

    // Editing primitives.
    void DeleteSelection();
    void InsertChar(char character);
    void DeleteCharAtCursor();
    bool MoveCursor(int32_t step);
    void CollapseSelectionAtCursor();

    // Measuring and scrolling.
    int32_t CharWidth(int32_t index) const;
    // The width of the characters from .. to - 1.
    int32_t RangeWidth(int32_t from, int32_t to) const;
    int32_t CharIndexAtX(Point point) const;
    void ScrollToCursor();
    void ScrollToEnd();

    // Painting.
    int32_t TextTop() const;
    void PaintSelection();
    void PaintText();
    void PaintCursor();

    std::string focusText_;
    uint32_t state_ = kSelectAllOnFocus | kFramed | kArmed;
    int32_t selectionStart_ = 0;
    int32_t selectionEnd_ = 0;
    int32_t anchor_ = 0;
    std::string text_;
    int32_t firstVisible_ = 0;
    int32_t cursor_ = 0;
    Rect textBox_{};
    Rect margins_{};
};
