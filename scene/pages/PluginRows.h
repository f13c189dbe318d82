#pragma once

#include <cstdint>

#include "scene/pages/EntryRow.h"
#include "ui/Message.h"

class PluginRow;

// The rows of the plug-ins panel. A header row names a kind of plug-in and offers "Add
// Plugin" in its menu; below it, at most one plug-in row stands for the plug-ins of that
// kind common to the selected items and offers "Remove Plugin". Both tell their owner (the
// panel) of a choice with their notification code.

// A header: it stands for no entry and shows no check marks.
class PluginHeaderRow : public EntryRow {
public:
    PluginHeaderRow(Control* grid, const char* label, MessageId addCode);

    // Headers ignore entries.
    void AttachEntry(SceneEntry* entry) override;
    // "Add Plugin" notifies the owner.
    void OnMenu() override;

    // The plug-in row below the header, or null.
    PluginRow* PluginRowShown() const;
    // The plug-in row, made when missing.
    PluginRow& ShowPluginRow();
    // Deletes the plug-in row, when there is one.
    void RemovePluginRow();

protected:
    virtual PluginRow* NewPluginRow() = 0;

private:
    MessageId addCode_;
};

// A plug-in row: "Remove Plugin" marks every entry of the row for removal.
class PluginRow : public EntryRow {
public:
    PluginRow(Control* grid, MessageId removeCode);

    void OnMenu() override;

private:
    MessageId removeCode_;
};

class ItemMotionPluginRow : public PluginRow {
public:
    explicit ItemMotionPluginRow(Control* grid) : PluginRow(grid, MsgRemoveItemMotionPlugin) {}
};

class DisplacementPluginRow : public PluginRow {
public:
    explicit DisplacementPluginRow(Control* grid) : PluginRow(grid, MsgRemoveDisplacementPlugin) {}
};

class AddItemMotionPluginRow : public PluginHeaderRow {
public:
    explicit AddItemMotionPluginRow(Control* grid);

protected:
    PluginRow* NewPluginRow() override { return new ItemMotionPluginRow(ParentControl()); }
};

class AddDisplacementPluginRow : public PluginHeaderRow {
public:
    explicit AddDisplacementPluginRow(Control* grid);

protected:
    PluginRow* NewPluginRow() override { return new DisplacementPluginRow(ParentControl()); }
};
