#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/MenuEntry.h"
#include "ui/PopupMenu.h"
#include "ui/TreeGrid.h"

class ProjectTreePane;
class ProjectTreeRow;
class PropertyGroup;
class TreeDocument;

// The tree grid of the project tree pane. Selecting rows selects their items in the
// document (only items of one type together), a click shows the item's name in the status,
// the context menu offers the item's commands and keys go to the current row's item.
class ProjectTreeList : public TreeGrid {
public:
    explicit ProjectTreeList(Control* parent);

    // Also the context menu's choice.
    int32_t Handle(const Message& message) override;
    // The key goes to the current row's item first.
    bool OnKeyDown(int32_t key) override;
    bool IsCellSelectable(Field* cell) override;
    bool SetCellSelected(Field* cell, bool selected) override;
    void ClickCell(Field* cell) override;
    void DragSelectCell(Field* cell) override;
    // Opens the command menu of the item under the point.
    void OpenCellMenu(int32_t qualifiers, Point point) override;
    // Column 0 takes the whole width.
    void OnResize(Size size) override;
    // Runs the chosen command on the item whose menu was open.
    virtual void OnMenuChosen();

    void SetPane(ProjectTreePane* pane) { pane_ = pane; }
    PopupMenu& ContextMenu() { return *menu_; }
    const MenuEntryList& MenuEntries() const { return menuEntries_; }

private:
    TreeDocument* AttachedDocument() const;
    static PropertyGroup* NodeOf(Field* cell);
    // "Active Item:" and the cell's item's name as the document's status.
    void ShowActiveItem(Field* cell);
    void FillMenu(const PropertyGroup& node);

    ProjectTreePane* pane_ = nullptr;
    PopupMenu* menu_;  // a child: the control tree owns it
    MenuEntryList menuEntries_;
    std::vector<std::unique_ptr<MenuEntry>> ownedEntries_;
    std::vector<std::unique_ptr<MenuIcon>> ownedIcons_;
    PropertyGroup* menuItem_ = nullptr;
};
