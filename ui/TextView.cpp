#include "ui/TextView.h"

#include <algorithm>

#include "platform/PanelInput.h"
#include "ui/Palette.h"

namespace {

constexpr int32_t kBarWidth = 21;
constexpr int32_t kMargin = 2;  // between the border and the text, each side

bool IsBlank(char c) { return c == ' '; }

}  // namespace

// The scan keeps the running width of the line so far. At a break after a blank it goes
// back to that blank, so the next line's width is measured from its own first character.
std::vector<uint32_t> WrapLineStarts(std::string_view text, int32_t limit, const CharWidth& width) {
    std::vector<uint32_t> starts{0};
    uint32_t lineStart = 0;
    int32_t running = 0;
    for (uint32_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            starts.push_back(i + 1);
            lineStart = i + 1;
            running = 0;
            continue;
        }
        running += width(text[i]);
        if (running <= limit || i == lineStart) continue;
        uint32_t blank = i;
        while (blank > lineStart && !IsBlank(text[blank])) --blank;
        if (blank > lineStart) {
            starts.push_back(blank);
            lineStart = blank;
            running = width(text[blank]);
            i = blank;
        } else {
            starts.push_back(i);
            lineStart = i;
            running = width(text[i]);
        }
    }
    return starts;
}

TextView::TextView(Control* parent) : Control(parent), bar_(new ScrollBar(this)) {
    bar_->SetVertical(true);
    lineHeight_ = DisplayMetrics().textHeight + 2;
    Relayout();
}

int32_t TextView::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    switch (message.id) {
    case MsgPaint: Draw(); return count + 1;
    case MsgResized: OnResize(*message.ParamAs<const Size>()); return count + 1;
    case MsgNotify:
        if (!IsNotificationFrom(message, bar_) || message.data != MsgScrolled) return count;
        ScrollTo(static_cast<uint32_t>(bar_->Position()));
        return count + 1;
    default: return count;
    }
}

// A box lower than its border and margins shows no line at all.
void TextView::OnResize(Size size) {
    lineHeight_ = DisplayMetrics().textHeight + 2;
    const int32_t room = size.height - 4;
    visible_ = room > 0 && lineHeight_ > 0 ? static_cast<uint32_t>(room / lineHeight_) : 0;
    bar_->SetRect({size.width - kBarWidth, size.width - 1, 0, size.height - 1});
    Relayout();
}

void TextView::AppendText(const char* text) {
    if (text == nullptr) return;
    text_ += text;
    Relayout();
    Invalidate();
    RequestRedraw();
}

void TextView::WrapLines(int32_t limit) {
    lineStarts_ = WrapLineStarts(text_, limit, [this](char c) {
        const char one[2] = {c, '\0'};
        return static_cast<int32_t>(static_cast<int8_t>(TextWidth(one)));
    });
}

void TextView::Relayout() {
    bool fits = true;
    if (!text_.empty()) {
        WrapLines(bar_->GetRect().left - 2 * kMargin);
        fits = static_cast<int64_t>(LineCount()) * lineHeight_ < Height() - 3;
        if (fits) WrapLines(Width() - 2 * kMargin);
    } else {
        lineStarts_ = {0};
    }
    bar_->SetHidden(fits);
    bar_->SetRange(0, static_cast<int32_t>(LineCount()) - 1);
    bar_->SetPage(static_cast<int32_t>(visible_));
}

std::string TextView::Line(uint32_t index) const {
    if (index >= LineCount()) return {};
    const uint32_t start = lineStarts_[index];
    const uint32_t end = index + 1 < LineCount() ? lineStarts_[index + 1] : static_cast<uint32_t>(text_.size());
    std::string line = text_.substr(start, end - start);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

void TextView::ScrollTo(uint32_t line) {
    if (line >= LineCount()) return;
    first_ = line;
    Invalidate();
    RequestRedraw();
}

// Down may bring the last line to the top while the box shows nearly every line, else only
// as far as the last page; never past the last line, also in a box that shows none.
uint32_t TextView::LastFirstLine() const {
    const uint32_t count = LineCount();
    if (visible_ >= count - 1) return count - 1;
    return count - std::max<uint32_t>(visible_, 1);
}

bool TextView::OnKeyDown(int32_t key) {
    if (key != kKeyUp && key != kKeyDown) return Control::OnKeyDown(key);
    const bool jump = (Qualifiers() & kQualifierControl) != 0;
    if (key == kKeyUp) ScrollKeyTo(jump || first_ == 0 ? 0 : first_ - 1);
    else ScrollKeyTo(jump ? LastFirstLine() : std::min(first_ + 1, LastFirstLine()));
    return true;
}

void TextView::ScrollKeyTo(uint32_t line) {
    first_ = line;
    bar_->SetPosition(static_cast<int32_t>(line));
    Invalidate();
    RequestRedraw();
}

// Lines whose box would reach the bottom border are left out.
void TextView::Draw() {
    const int32_t right = Width() - 1 - (bar_->IsHidden() ? 0 : bar_->Width());
    const int32_t height = Height();
    DrawBorder({0, right, 0, height - 1}, 1);
    int32_t y = kMargin;
    for (uint32_t line = first_; line < LineCount() && y + lineHeight_ < height - 1; ++line, y += lineHeight_) {
        const std::string text = Line(line);
        if (!text.empty()) DrawText(kMargin, y, Palette::Text, text.c_str());
    }
}
