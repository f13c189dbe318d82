#pragma once

#include <cstdint>

#include "ui/Control.h"
#include "ui/MenuEntry.h"

// A list of entries that opens over a panel: the user highlights an entry with the mouse or
// the arrow keys, and the owner hears MsgPopupChosen (the entry is the highlight) or, when
// the menu closes, MsgPopupClosed. Entries that do not fit show arrows that scroll the list
// when the mouse reaches them. A new menu is hidden; its user places it, shows it (it then
// sizes itself to its entries, inside its parent) and gives it the mouse capture and the
// focus.
class PopupMenu : public Control {
public:
    explicit PopupMenu(Control* parent);

    int32_t Handle(const Message& message) override;
    // Enter chooses the highlighted entry, Escape closes, the up and down arrows move the
    // highlight.
    bool OnKeyDown(int32_t key) override;

    // Hides the menu and tells the owner (MsgPopupClosed); nothing when it is hidden.
    virtual void Close();

    // The entries shown; not owned, they must outlive the menu or be replaced first.
    void SetEntries(MenuEntryList* entries) { entries_ = entries; }
    // Highlights an entry (-1 none), scrolling it into view; returns the highlight.
    int32_t SelectItem(int32_t index);
    int32_t Highlight() const { return highlight_; }
    // The entry under a point in the menu's coordinates, or -1.
    int32_t ItemAt(Point point) const;
    void SetPopupMinWidth(int32_t width) { minimumWidth_ = width; }
    int32_t FirstVisible() const { return firstVisible_; }
    bool UpArrowShown() const { return upArrowShown_; }
    bool DownArrowShown() const { return downArrowShown_; }
    const Rect& EntryArea() const { return entryArea_; }

protected:
    virtual void OnPress(Point point);
    virtual void OnRelease(Point point);
    virtual void OnTrack(Point point);
    virtual void Draw();
    virtual void OnFocusLost();
    virtual void OnShown(bool hidden);
    virtual void OnResize(Size size);

private:
    int32_t EntryCount() const { return entries_ ? entries_->Count() : 0; }
    static int32_t RowHeight();
    void AutoSize();
    Rect KeptInsideParent(Rect rect);
    void Layout();
    void Scroll(int32_t step);
    void ScrollIntoLastRow(int32_t index);
    void DrawRows();
    void Repaint();

    bool upArrowShown_ = false;
    bool downArrowShown_ = false;
    Rect upArrowBox_{};
    Rect downArrowBox_{};
    Rect entryArea_{};
    int32_t visibleRows_ = 0;
    bool inside_ = false;  // the mouse has been inside since the menu opened
    int32_t highlight_ = -1;
    int32_t firstVisible_ = 0;
    int32_t minimumWidth_ = 0;
    MenuEntryList* entries_ = nullptr;
};
