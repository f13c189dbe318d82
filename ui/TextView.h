#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Control.h"
#include "ui/ScrollBar.h"

// The width of one character in pixels.
using CharWidth = std::function<int32_t(char)>;

// Where the lines of a text start when it is wrapped at `limit` pixels: the first at 0, one
// after every newline, and a break wherever a line would grow wider than the limit, at its
// last blank (the blank begins the next line) or, without one, before the character that
// does not fit. A line always keeps at least its first character, so a word wider than the
// limit is broken between characters.
std::vector<uint32_t> WrapLineStarts(std::string_view text, int32_t limit, const CharWidth& width);

// A sunken box of word-wrapped, read-only text with a vertical scroll bar while the text is
// longer than the box. Up and Down scroll by a line, with Control to the top or the last page.
class TextView : public Control {
public:
    explicit TextView(Control* parent);

    int32_t Handle(const Message& message) override;
    bool OnKeyDown(int32_t key) override;

    virtual void Draw();
    // Places the scroll bar along the right edge and wraps the text again.
    virtual void OnResize(Size size);

    void AppendText(const char* text);
    const std::string& Text() const { return text_; }
    // Shows the line first; ignored past the last line.
    void ScrollTo(uint32_t line);
    uint32_t FirstVisibleLine() const { return first_; }
    uint32_t LineCount() const { return static_cast<uint32_t>(lineStarts_.size()); }
    // How many whole lines the box shows; 0 for a box too low for any.
    uint32_t VisibleLines() const { return visible_; }
    int32_t LineHeight() const { return lineHeight_; }
    // The text of a line without its newline.
    std::string Line(uint32_t index) const;
    ScrollBar* Bar() const { return bar_; }

    void WrapLines(int32_t limit);

private:
    // Wraps beside the scroll bar, or over the full width when the text then fits.
    void Relayout();
    // The last line that Down may bring to the top.
    uint32_t LastFirstLine() const;
    void ScrollKeyTo(uint32_t line);

    ScrollBar* bar_;  // a child: the control tree owns it
    std::vector<uint32_t> lineStarts_{0};
    uint32_t first_ = 0;
    int32_t lineHeight_ = 0;
    uint32_t visible_ = 0;
    std::string text_;
};
