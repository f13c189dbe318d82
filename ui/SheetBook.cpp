/*
 * Keeps a list of pages and a tab strip in step, so that an index means the same page in both. A
 * tab selection leads through OnTabChanged to ShowSheet, which swaps the visible page, and then to
 * the owner's notification. Showing a page from code takes the same path without that
 * notification.
 */
#include "ui/SheetBook.h"

#include <algorithm>

namespace {

constexpr int32_t kTabHeight = 17;

}  // namespace

SheetBook::SheetBook(Control* parent) : Control(parent), tabs_(new TabStrip(this, 0, kTabHeight)) {
    tabs_->SetHidden(true);
}

int32_t SheetBook::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    const bool fromTabs = IsNotificationFrom(message, tabs_) && message.data == MsgTabSelected;
    if (message.id == MsgTabSelected || fromTabs) {
        OnTabChanged();
        return count + 1;
    }
    switch (message.id) {
    case MsgPaint: Draw(); return count + 1;
    case MsgResized: Layout(*message.ParamAs<const Size>()); return count + 1;
    default: return count;
    }
}

void SheetBook::Refresh() {
    Invalidate();
    RequestRedraw();
}

int32_t SheetBook::AddSheet(Grid* page) {
    pages_.Append(page);
    // Counted after the append, so the first page gets id 1 and the title "Sheet 1".
    page->id = pages_.Count();
    page->name.Format("Sheet %d", page->id);
    page->SetRect(pageArea_);
    page->SetHidden(true);
    return tabs_->AddTab(page->name.Text());
}

void SheetBook::ShowSheet(Grid* page) {
    if (page != current_) {
        if (current_) current_->SetHidden(true);
        // A page whose title is not listed leaves no current page, and the strip is then given -1.
        current_ = page ? pages_.FindByName(page->name) : nullptr;
    }
    if (current_) current_->SetHidden(false);
    tabs_->Select(current_ ? pages_.IndexOf(current_) : -1);
}

void SheetBook::ShowSheetAt(int32_t index) { ShowSheet(index >= 0 ? pages_.At(index) : nullptr); }

void SheetBook::OnTabChanged() {
    ShowSheetAt(tabs_->Selected());
    NotifyOwner(MsgSheetChanged);
}

void SheetBook::ShowTabs(bool shown) {
    if (shown == tabsShown_) return;
    tabsShown_ = shown;
    tabs_->SetHidden(!shown);
    Layout({Width(), Height()});
}

void SheetBook::Draw() {
    const Rect bounds = LocalBounds();
    FillRect(bounds, Palette::Background);
    DrawBorder({0, bounds.right, tabsShown_ ? kTabHeight : 0, bounds.bottom}, 1);
}

void SheetBook::Layout(Size size) {
    const int32_t tabBottom = tabsShown_ ? kTabHeight : 0;
    tabs_->SetRect({0, std::max(size.width - 2, 0), 0, tabBottom});
    // At 200 x 100 the pages cover columns 1 to 198 and rows 18 to 98 with tabs, or rows 1 to 98
    // without.
    pageArea_ = {1, size.width - 2, tabBottom + 1, size.height - 2};
    for (Grid* page = pages_.First(); page; page = pages_.Next()) page->SetRect(pageArea_);
}
