/*
 * Draws one grid cell and carries its context menu. A paint runs Draw, which goes through
 * DrawParts for the background, selection and focus frame and then adds the label; the geometry
 * depends on style_. The grid links and unlinks the field through row_, column_ and grid_, and
 * without a grid nothing is drawn. AddMenuEntry builds the menu on first use, and a choice made in
 * it comes back as a notification that Handle passes to OnMenu.
 */
#include "ui/Field.h"

#include "ui/Grid.h"
#include "ui/PopupMenu.h"

namespace {

constexpr PackedRGB kFocusDark = PackRGB(80, 80, 80);
constexpr PackedRGB kFocusLight = PackRGB(160, 160, 160);
// Between the cell's left edge, where the styles draw their bevel, and the label.
constexpr int32_t kLabelMargin = 2;

}  // namespace

Field::Field(Control* parent) : Control(parent) { StoreHidden(true); }

Field::~Field() {
    if (grid_) grid_->ForgetCell(this);
    // The entries and icons are members and outlive this body, so the menu goes before what it
    // shows.
    delete menu_.Get();
}

int32_t Field::Handle(const Message& message) {
    const int32_t count = Control::Handle(message);
    if (message.id == MsgPaint) {
        Draw();
        return count + 1;
    }
    if (menu_.Get() && IsNotificationFrom(message, menu_.Get()) && message.data == MsgPopupChosen) {
        OnMenu();
        return count + 1;
    }
    return count;
}

int32_t Field::AddMenuEntry(Control* menuParent, const char* text, const MenuIcon* icon) {
    if (menu_.Get() == nullptr) {
        auto* menu = new PopupMenu(menuParent);
        menu->SetOwner(this);
        menu->SetEntries(&menuEntries_);
        menu_.Set(menu);
    }
    auto entry = std::make_unique<MenuEntry>();
    entry->name = text ? text : "";
    // The count before appending is the new entry's index: 0 for the first.
    entry->datum = menuEntries_.Count();
    if (icon) {
        // Held by pointer, so the address given to the entry stays valid when the vector grows.
        ownedIcons_.push_back(std::make_unique<MenuIcon>(*icon));
        entry->icon = ownedIcons_.back().get();
    }
    menuEntries_.Append(entry.get());
    ownedEntries_.push_back(std::move(entry));
    return menuEntries_.Count() - 1;
}

PopupMenu* Field::ContextMenu() const { return static_cast<PopupMenu*>(menu_.Get()); }

int32_t Field::RowIndex() const { return grid_ ? grid_->IndexOfRow(row_) : -1; }

int32_t Field::ColumnIndex() const { return grid_ ? grid_->IndexOfColumn(column_) : -1; }

void Field::InvalidateAndRedraw() {
    Invalidate();
    RequestRedraw();
}

bool Field::SetSelected(bool selected) {
    if (selected == selected_) return false;
    selected_ = selected;
    InvalidateAndRedraw();
    return true;
}

// A field 17 high with text 12 high gives 8 - 6 = 2.
int32_t Field::LabelTop() { return Height() / 2 - DisplayMetrics().textHeight / 2; }

void Field::Draw() {
    if (grid_ == nullptr) return;
    DrawParts();
    if (!label_.empty() && ParentControl()) DrawText(kLabelMargin, LabelTop(), labelColour_, label_.c_str());
}

// Later parts paint over earlier ones, so the focus frame stays visible on a filled selection.
void Field::DrawParts() {
    DrawBackground();
    if (selected_) DrawSelection();
    if (currentMarker_) DrawFocus();
}

void Field::DrawBackground() {
    const Rect bounds = LocalBounds();
    FillRect(style_ == 1 ? Rect{1, bounds.right - 1, 1, bounds.bottom - 1} : bounds, backgroundColour_);
}

Rect Field::SelectionArea() {
    const Rect bounds = LocalBounds();
    if (style_ != 1) return bounds;
    return {0, bounds.right - 3, 1, bounds.bottom - 1};
}

void Field::DrawSelection() {
    const Rect area = SelectionArea();
    if (look_ == SelectionLook::Fill) {
        FillRect(area, selectionColour_);
        return;
    }
    // Clears the area so that only the frame carries the selection colour.
    FillRect(area, backgroundColour_);
    DrawOutline(area);
}

// The outline's bottom edge ends on the last column: a line is drawn only when both its ends
// lie inside the field.
void Field::DrawOutline(const Rect& area) {
    const int32_t w = Width();
    const int32_t h = Height();
    const int32_t c = selectionColour_;
    if (style_ == 1) {
        DrawLine(0, 1, area.right, 1, c);
        DrawLine(0, h - 3, w - 3, h - 3, c);
        DrawLine(area.right, 1, area.right, h - 3, c);
        DrawLine(0, 3, 0, h - 3, c);
        return;
    }
    DrawLine(1, 1, w - 1, 1, c);
    DrawLine(1, h - 1, w - 1, h - 1, c);
    DrawLine(w - 1, 1, w - 1, h - 1, c);
    DrawLine(1, 1, 1, h - 1, c);
}

// Dark on even and light on odd positions along each edge. Styles 1 and 3 put the frame on
// the cell's own edge; the others one pixel inside, style 0 one pixel shorter.
void Field::DrawFocus() {
    const int32_t w = Width();
    const int32_t h = Height();
    if (style_ == 1 || style_ == 3) {
        DrawDottedRun(0, 0, 1, 0, w);
        DrawDottedRun(0, h - 1, 1, 0, w);
        DrawDottedRun(0, 0, 0, 1, h);
        DrawDottedRun(w - 1, 0, 0, 1, h);
        return;
    }
    // In a field 20 wide, styles 2 and 4 draw 18 pixels, x 1 to 18, which reaches the right run at
    // w - 2; style 0 draws 17.
    const int32_t shorten = style_ == 2 || style_ == 4 ? 2 : 3;
    DrawDottedRun(1, 1, 1, 0, w - shorten);
    DrawDottedRun(1, h - 2, 1, 0, w - shorten);
    DrawDottedRun(1, 1, 0, 1, h - shorten);
    DrawDottedRun(w - 2, 1, 0, 1, h - shorten);
}

void Field::DrawDottedRun(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t count) {
    // Counting restarts with each run, so two runs that share a start pixel agree on it; a count
    // of 0 or less draws nothing.
    for (int32_t i = 0; i < count; ++i) DrawPixel(x + i * dx, y + i * dy, i % 2 == 0 ? kFocusDark : kFocusLight);
}
