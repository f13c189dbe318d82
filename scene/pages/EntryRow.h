#pragma once

#include <cstdint>
#include <vector>

#include "scene/SceneEntry.h"
#include "ui/Control.h"
#include "ui/TreeField.h"

class CheckIndicator;

// A plug-in entry marked for removal at the next save.
bool IsMarkedRemove(const SceneEntry& entry);

// A row of the scene pages: a tree row in the first column of a tree grid that stands for
// one or more scene entries (not owned), with a check cell in the "In Layout" column and
// one in the "In File" column that go into the grid with the row and out of it with the
// row. Selecting the row selects its entries.
//
// The row is made with the tree grid as its parent; it owns its check cells and the child
// rows it builds for the children of its entries, and deletes them when it goes. Its
// entries must outlive it, or the row must be emptied first.
class EntryRow : public TreeField {
public:
    explicit EntryRow(Control* grid);
    ~EntryRow() override;

    // Placing the row places its check cells beside it; taking it out takes them out.
    int32_t Handle(const Message& message) override;
    // Also sets or clears the selected flag of every entry the row stands for.
    bool SetSelected(bool selected) override;
    // The arrow, the icon of a row of one item, and the label: highlighted for an item with
    // plug-ins, dimmed for plug-ins that are all marked for removal.
    void Draw() override;

    // Adds the entry to the row: its name becomes the label and its in-Layout and in-file
    // flags the check marks; the row of an item or of the scene then gets a child row for
    // each child entry that is not a plug-in, recursively. Null empties the list and shows
    // "(no items)".
    virtual void AttachEntry(SceneEntry* entry);
    virtual void PlaceChecks();
    virtual void RemoveChecks();

    const std::vector<SceneEntry*>& Entries() const { return entries_; }
    CheckIndicator* InLayoutCheck() const;
    CheckIndicator* InFileCheck() const;
    // For rows that stand for no entry of their own: the check cells show nothing.
    void HideCheckMarks();

private:
    void AddChildRows(const SceneEntry& entry);
    void ShowFlags(uint32_t flags);
    int32_t TextColour() const;

    std::vector<SceneEntry*> entries_;
    ControlRef inLayout_;
    ControlRef inFile_;
};
