#pragma once

#include <cstdint>

#include "foundation/PointerList.h"
#include "ui/Control.h"
#include "ui/Grid.h"
#include "ui/TabStrip.h"

// A container of pages, one shown at a time, with an optional row of tabs above them. The
// pages are grids, listed by their page entries (found by title) and not owned: they are
// usually children of the book. A click on a tab shows its page and posts MsgSheetChanged
// to the owner. The book takes no focus.
class SheetBook : public Control {
public:
    // The tab strip, hidden until ShowTabs; no pages.
    explicit SheetBook(Control* parent);

    // A tab change (from the strip, or MsgTabSelected sent to the book) shows its page.
    int32_t Handle(const Message& message) override;

    virtual void Refresh();
    virtual void OnTabChanged();
    virtual void Draw();
    // The strip across the top when the tabs show; the pages fill the rest inside a border.
    virtual void Layout(Size size);

    // Lists the page as number count, titled "Sheet count", hidden, in the page area, with a
    // tab of that text. Returns the number of tabs.
    int32_t AddSheet(Grid* page);
    // Hides the current page and shows the first listed page with the given page's title
    // (none for null); the strip selects its tab.
    void ShowSheet(Grid* page);
    void ShowSheetAt(int32_t index);
    Grid* SheetAt(int32_t index) { return pages_.At(index); }
    Grid* FindSheet(const char* title) { return pages_.FindByName(String(title)); }
    Grid* CurrentSheet() const { return current_; }
    int32_t SheetCount() const { return pages_.Count(); }
    // Shows or hides the tab strip and lays the book out again.
    void ShowTabs(bool shown);
    bool TabsShown() const { return tabsShown_; }
    TabStrip& Tabs() { return *tabs_; }
    const Rect& PageArea() const { return pageArea_; }

private:
    TabStrip* tabs_;  // a child: the control tree owns it
    Rect pageArea_{};
    IdNameList<Grid> pages_;
    Grid* current_ = nullptr;
    bool tabsShown_ = false;
};
