#include "ui/TreeField.h"

#include <cassert>

#include "ui/FitText.h"
#include "ui/TreeGrid.h"

namespace {

constexpr int32_t kArrowInset = 3;    // from the indent to the arrow's left edge
constexpr int32_t kArrowSpan = 9;     // pixels across the arrow's long side
constexpr int32_t kLevelStep = 18;    // pixels between the lines of two levels
constexpr int32_t kLineLeftLimit = 9;  // lines of a level at or left of this are not drawn

}  // namespace

TreeField::TreeField(Control* parent) : Field(parent) {
    SetMinHeight(16);
    SetMinWidth(20);
}

TreeField::~TreeField() {
    if (TreeGrid* grid = PlacedTreeGrid(); grid && expanded_) grid->Collapse(this);
    DetachChild();
}

TreeGrid* TreeField::PlacedTreeGrid() const { return dynamic_cast<TreeGrid*>(ParentGrid()); }

TreeField* TreeField::TreeParent() const {
    TreeLink* parent = link_.Parent();
    return parent ? &Link::OwnerOf(parent) : nullptr;
}

TreeField* TreeField::FirstTreeChild() const {
    TreeLink* child = link_.FirstChild();
    return child ? &Link::OwnerOf(child) : nullptr;
}

TreeField* TreeField::NextTreeSibling() const {
    TreeLink* sibling = link_.NextSibling();
    return sibling ? &Link::OwnerOf(sibling) : nullptr;
}

void TreeField::AttachChild(TreeField* child) {
    assert(child && child != this);
    if (child->TreeParent()) child->DetachChild();
    link_.LinkChild(&child->link_);
    TreeGrid* grid = PlacedTreeGrid();
    if (grid == nullptr) return;
    if (expanded_) grid->OnChildAdded(this, child);
    else InvalidateAndRedraw();
}

void TreeField::DetachChild() {
    TreeField* parent = TreeParent();
    if (parent == nullptr) return;
    link_.Unlink();
    TreeGrid* grid = parent->PlacedTreeGrid();
    if (grid == nullptr) return;
    if (parent->expanded_) grid->OnChildRemoved(parent, this);
    else parent->InvalidateAndRedraw();
}

int32_t TreeField::LabelRoom() { return Width() - Indent() - arrowWidth_ + 1; }

std::string TreeField::FittedLabel() {
    const int32_t left = Indent() + arrowWidth_;
    return FitTextWithEllipsis(*this, Label().c_str(), left, left + LabelRoom());
}

void TreeField::Draw() {
    if (ParentGrid() == nullptr || GetRect().IsEmpty()) return;
    DrawParts();
    if (HasTreeChildren()) DrawExpandArrow(expanded_ ? TreeState::Expanded : TreeState::Collapsed);
    const std::string text = FittedLabel();
    if (!text.empty() && TextWidth(text.c_str()) <= LabelRoom())
        DrawText(Indent() + arrowWidth_, LabelTop(), LabelColour(), text.c_str());
    DrawTreeLines();
}

void TreeField::DrawSelection() {
    if (Style() != 2 && Style() != 4) {
        Field::DrawSelection();
        return;
    }
    const int32_t left = Indent() + arrowWidth_;
    const int32_t top = LabelTop();
    const int32_t bottom = top + DisplayMetrics().textHeight - 1;
    FillRect({left - 1, left + TextWidth(FittedLabel().c_str()), top + 1, bottom - 2}, SelectionColour());
}

// Collapsed the arrow points right, five columns shrinking by two pixels; expanded it points
// down, five rows shrinking the same way.
void TreeField::DrawExpandArrow(TreeState state) {
    const int32_t left = Indent() + kArrowInset;
    const int32_t top = (Height() - 1 - 7) / 2;
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t length = kArrowSpan - 2 * i;
        if (state == TreeState::Collapsed) FillRectRGB({left + i, left + i, top + i, top + i + length - 1}, arrowColour_);
        else FillRectRGB({left + i, left + i + length - 1, top + 2 + i, top + 2 + i}, arrowColour_);
    }
}

// Every line is dotted on the panel's checkerboard, so that lines continue across rows of
// any height. A field's children hang from the column under its arrow's tip, which is also
// where its own parent line lies one level to the left of its children.
void TreeField::DrawTreeLines() {
    if (Style() != 2 && Style() != 4) return;
    const int32_t height = Height();
    const int32_t middle = height / 2 + 1;
    const int32_t tip = Indent() + arrowWidth_ / 2 - 1;
    if (expanded_ && HasTreeChildren()) DrawDottedColumn(tip, (height - 1 - 7) / 2 + 7, height - 1);
    int32_t x = Indent() - arrowWidth_ / 2 - 10;
    const TreeField* node = this;
    bool first = true;
    for (const TreeField* parent = TreeParent(); parent && x > kLineLeftLimit; parent = parent->TreeParent()) {
        const int32_t lineX = x + arrowWidth_ / 2 - 1;
        if (first) {
            DrawDottedRow(lineX + 1, Indent() - 1, middle);
            DrawDottedColumn(lineX, 0, node->NextTreeSibling() ? height - 1 : middle);
        } else if (node->NextTreeSibling()) {
            DrawDottedColumn(lineX, 0, height - 1);
        }
        first = false;
        node = parent;
        x -= kLevelStep;
    }
}

void TreeField::DrawDottedColumn(int32_t x, int32_t top, int32_t bottom) {
    const Point origin = LocalToPanel(Point{0, 0});
    for (int32_t y = top; y <= bottom; ++y)
        if (((origin.x + x + origin.y + y) & 1) == 0) DrawPixel(x, y, lineColour_);
}

void TreeField::DrawDottedRow(int32_t left, int32_t right, int32_t y) {
    const Point origin = LocalToPanel(Point{0, 0});
    for (int32_t x = left; x <= right; ++x)
        if (((origin.x + x + origin.y + y) & 1) == 0) DrawPixel(x, y, lineColour_);
}
