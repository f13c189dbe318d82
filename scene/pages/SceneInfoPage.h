#pragma once

#include <cstdint>

#include "ui/Grid.h"

class LayoutItemsPanel;
class PluginsPanel;
class SceneEditor;
class SceneSavePanel;

// How much of the scene the page reads again: the tree is always dropped; a full reload
// builds it anew from Layout and the scene file.
enum class ReloadKind { ClearOnly, Full };

// The "Scene Info" page of the browser: three stacked panels over the scene editor's
// tree: the scene's items, the plug-ins the selected items have in common, and the save
// button. Hiding the page drops the tree; showing it reads Layout and the scene file again,
// so that it shows the scene as both have it at that moment. Marks live in the tree until
// the next save or reload.
//
// The owner hears MsgPluginsSelection whenever the selected entries may have changed (a
// selection in either panel, a reload, a save), so that whoever shows the options of the
// selected plug-ins can follow.
class SceneInfoPage : public Grid {
public:
    explicit SceneInfoPage(Control* parent);

    // The panels' notifications, and the page's own hiding and showing.
    int32_t Handle(const Message& message) override;
    // Shares the height out among the panels.
    void OnResize(Size size) override;

    // The editor the page shows and edits; not owned, and it must outlive the page or be
    // detached (null) first. The rows of the editor shown before are emptied.
    void AttachScene(SceneEditor* editor);
    // Empties the rows and drops the editor's tree; a full reload then refreshes it from
    // Layout, reads the scene file, fills the rows and disables the save button.
    void Reload(ReloadKind kind);

    LayoutItemsPanel& Items() const { return *items_; }
    PluginsPanel& Plugins() const { return *plugins_; }
    SceneSavePanel& Save() const { return *save_; }

private:
    int32_t OnNotify(const Message& message);
    void EmptyRows();
    // Writes the marks into the scene file and reloads; a failed write is shown and the
    // marks and the save button stay.
    void SaveScene();
    void SizeRows(Size size);
    void LayOut();
    void TellSelectionChanged() { NotifyOwner(MsgPluginsSelection); }

    // Cells: children of the page, owned by the control tree.
    LayoutItemsPanel* items_;
    PluginsPanel* plugins_;
    SceneSavePanel* save_;
    SceneEditor* editor_ = nullptr;
};
