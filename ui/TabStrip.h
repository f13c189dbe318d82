#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Palette.h"

// A row of slanted tabs with their texts. A click or the Left and Right keys select a tab;
// every change of the selection is posted to the owner as MsgTabSelected. A tab may be
// marked skipped: it cannot be chosen and is drawn embossed, as every tab of a disabled
// strip is. The strip takes the focus on a click and then shows a dotted frame on the
// selected tab.
class TabStrip : public Control {
public:
    // No tabs, the first selected, over {0, width - 1, 0, height - 1}.
    TabStrip(Control* parent, int32_t width, int32_t height);

    int32_t Handle(const Message& message) override;
    // Left and Right select the previous and next tab, with Shift the first and last.
    bool OnKeyDown(int32_t key) override;

    virtual void Draw();
    // Selects the first tab that can be chosen whose right edge lies past the point; then
    // the strip takes the mouse until the release.
    virtual void OnPress(int32_t flags, Point point);
    virtual void OnRelease();

    // Returns the number of tabs.
    int32_t AddTab(const char* text);
    void SetTabText(int32_t index, const char* text);
    void SetTabSkipped(int32_t index, bool skipped);
    int32_t TabCount() const { return static_cast<int32_t>(tabs_.size()); }
    const std::string& TabText(int32_t index) const { return tabs_.at(static_cast<size_t>(index)).text; }
    // False for an index outside the tabs; otherwise true, and a new selection is posted and
    // repainted.
    bool Select(int32_t index);
    int32_t Selected() const { return selected_; }

    // Palette codes.
    void SetBaseLineColour(int32_t colour) { baseLine_ = colour; }
    void SetSelectedTextColour(int32_t colour) { selectedText_ = colour; }
    void SetOtherTextColour(int32_t colour) { otherText_ = colour; }
    void SetBackgroundColour(int32_t colour) { background_ = colour; }

private:
    struct Tab {
        std::string text;
        bool skipped = false;
    };
    // Where a tab starts, where its slant starts and where it ends (exclusive); the next tab
    // starts 3 px before this one's end.
    struct TabSpan {
        int32_t left;
        int32_t slant;
        int32_t right;
    };
    TabSpan SpanOf(const Tab& tab, int32_t left);
    void DrawSelectedFace(const TabSpan& span);
    void DrawTabText(const Tab& tab, const TabSpan& span, bool selected);
    void DrawOutline(const TabSpan& span, bool tall, bool nextSelected);
    void DrawFocusFrame(const TabSpan& span);
    void DrawDot(int32_t x, int32_t y, int32_t colour);

    std::vector<Tab> tabs_;
    int32_t selected_ = 0;
    int32_t baseLine_ = Palette::Text;
    int32_t selectedText_ = Palette::EditText;
    int32_t otherText_ = Palette::Text;
    int32_t background_ = Palette::Background;
};
