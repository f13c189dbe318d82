/*
 * Shows scene entries as rows of a tree, each with a label, an icon and two check cells.
 * AttachEntry fills a row from an entry and builds the rows below it by calling itself through
 * AddChildRows. The checks are separate cells that follow the row in and out of the grid on its
 * placed and removed messages. Selecting a row writes the selection into the flags of its entries,
 * which the row points to but does not delete.
 */
#include "scene/pages/EntryRow.h"

#include <algorithm>
#include <string>

#include "scene/pages/CheckIndicator.h"
#include "scene/pages/EntryIcons.h"
#include "ui/FitText.h"
#include "ui/Grid.h"

namespace {

constexpr int32_t kArrowWidth = 16;
constexpr int32_t kIconGap = 3;  // between the icon and the label
constexpr int32_t kInLayoutColumn = 1;
constexpr int32_t kInFileColumn = 2;
constexpr int32_t kPluginOwnerColour = Palette::Selection;
constexpr int32_t kRemovedColour = Palette::FocusFrame;

// Looks at direct children only, and only for these three plugin types.
bool HasPluginChildren(const SceneEntry& entry) {
    for (const SceneEntry* child = entry.FirstChildEntry(); child; child = child->NextSiblingEntry())
        if (child->type == SceneEntryType::ItemMotionPlugin || child->type == SceneEntryType::DisplacementPlugin ||
            child->type == SceneEntryType::ObjectReplacementPlugin)
            return true;
    return false;
}

// A null control, or one that sits in no grid, is left alone, so this may be called twice.
void TakeOut(Control* control) {
    auto* cell = static_cast<Field*>(control);
    if (cell != nullptr && cell->ParentGrid() != nullptr) cell->ParentGrid()->RemoveCell(cell->Row(), cell->ColumnIndex());
}

}  // namespace

bool IsMarkedRemove(const SceneEntry& entry) {
    const auto* plugin = dynamic_cast<const PluginEntry*>(&entry);
    return plugin != nullptr && plugin->Action() == PluginAction::Remove;
}

EntryRow::EntryRow(Control* grid)
    : TreeField(grid), inLayout_(new CheckIndicator(grid)), inFile_(new CheckIndicator(grid)) {
    SetArrowWidth(kArrowWidth);
}

// The child rows go first: each takes its own rows out of the grid as it leaves the tree.
EntryRow::~EntryRow() {
    while (TreeField* child = FirstTreeChild()) delete child;
    // The checks were created with the grid as their parent, not this row, so the row has to
    // delete them itself.
    delete inLayout_.Get();
    delete inFile_.Get();
}

CheckIndicator* EntryRow::InLayoutCheck() const { return static_cast<CheckIndicator*>(inLayout_.Get()); }

CheckIndicator* EntryRow::InFileCheck() const { return static_cast<CheckIndicator*>(inFile_.Get()); }

int32_t EntryRow::Handle(const Message& message) {
    const int32_t count = TreeField::Handle(message);
    if (message.id == MsgCellPlaced) {
        PlaceChecks();
        return count + 1;
    }
    if (message.id == MsgCellRemoved) {
        RemoveChecks();
        return count + 1;
    }
    return count;
}

void EntryRow::PlaceChecks() {
    Grid* grid = ParentGrid();
    // The highest column used is 2, so a grid with fewer than three columns shows the row without
    // its checks.
    if (grid == nullptr || grid->ColumnCount() <= kInFileColumn) return;
    grid->SetCell(Row(), kInLayoutColumn, InLayoutCheck());
    grid->SetCell(Row(), kInFileColumn, InFileCheck());
}

void EntryRow::RemoveChecks() {
    TakeOut(inLayout_.Get());
    TakeOut(inFile_.Get());
}

void EntryRow::HideCheckMarks() {
    for (CheckIndicator* check : {InLayoutCheck(), InFileCheck()})
        if (check != nullptr) check->SetMarkHidden(true);
}

bool EntryRow::SetSelected(bool selected) {
    const bool changed = TreeField::SetSelected(selected);
    // The flags are written even when the row's own state did not change, which brings entries
    // attached later into line.
    for (SceneEntry* entry : entries_) {
        if (selected) entry->flags |= kEntrySelected;
        else entry->flags &= ~kEntrySelected;
    }
    return changed;
}

// Null empties the list of entries and shows a placeholder. Repeated calls add entries to the same
// row: the label and the checks then show the last one attached, while selection and colour take
// account of all of them.
void EntryRow::AttachEntry(SceneEntry* entry) {
    if (entry == nullptr) {
        entries_.clear();
        SetLabel("(no items)");
        ShowFlags(0);
    } else {
        entries_.push_back(entry);
        SetLabel(entry->name.Text());
        ShowFlags(entry->flags);
        if (!entry->IsPlugin()) AddChildRows(*entry);
    }
    InvalidateAndRedraw();
}

void EntryRow::ShowFlags(uint32_t flags) {
    if (CheckIndicator* check = InLayoutCheck()) check->SetChecked((flags & kEntryInLayout) != 0);
    if (CheckIndicator* check = InFileCheck()) check->SetChecked((flags & kEntryInFile) != 0);
}

// Each child row is built whole before it joins the tree, so that a shown parent places it
// with its own rows at once.
void EntryRow::AddChildRows(const SceneEntry& entry) {
    for (SceneEntry* child = entry.FirstChildEntry(); child; child = child->NextSiblingEntry()) {
        // Plugins get no row of their own; their owner's text colour tells that they are there.
        if (child->IsPlugin()) continue;
        auto* row = new EntryRow(ParentControl());
        // The owner must be set before the entry is attached, because attaching builds the deeper
        // rows and they copy the owner from this one.
        row->SetOwner(Owner());
        row->AttachEntry(child);
        AttachChild(row);
    }
}

int32_t EntryRow::TextColour() const {
    const auto removed = [](const SceneEntry* entry) { return IsMarkedRemove(*entry); };
    // all_of is true for an empty list, hence the first test. If only one of two entries is marked
    // for removal, the row does not take this colour; if all are, it wins over the plugin colour.
    if (!entries_.empty() && std::ranges::all_of(entries_, removed)) return kRemovedColour;
    if (std::ranges::any_of(entries_, [](const SceneEntry* entry) { return HasPluginChildren(*entry); }))
        return kPluginOwnerColour;
    return LabelColour();
}

void EntryRow::Draw() {
    if (ParentGrid() == nullptr || GetRect().IsEmpty()) return;
    DrawParts();
    if (HasTreeChildren()) DrawExpandArrow(IsExpanded() ? TreeState::Expanded : TreeState::Collapsed);
    int32_t left = Indent() + ArrowWidth();
    // Only a row with exactly one entry shows an icon. One of 12 by 12 pixels in a cell 19 high is
    // drawn at (19 - 12) / 2 = 3 from the top and moves the label right by 12 + 3 = 15.
    if (const ImageRecord* icon = entries_.size() == 1 ? EntryIcon(entries_.front()->type) : nullptr) {
        DrawImageRecord(*this, *icon, left, (Height() - icon->height) / 2);
        left += icon->width + kIconGap;
    }
    // The fitted text is measured again before drawing, so in a very narrow cell nothing is drawn
    // rather than text that runs over the edge.
    const std::string text = FitTextWithEllipsis(*this, Label().c_str(), left, Width());
    if (!text.empty() && TextWidth(text.c_str()) <= Width() - left)
        DrawText(left, LabelTop(), TextColour(), text.c_str());
}
