#pragma once

#include <cstdint>
#include <vector>

#include "scene/SceneEntry.h"
#include "scene/pages/EntryListPanel.h"

class PluginHeaderRow;
class SceneEditor;

// The middle panel of the scene page: the item-motion and the displacement plug-ins that
// the selected items have in common, under a header row for each kind, and the adding and
// removing of the companion's handlers. The owner hears MsgPluginsSelection when the grid's
// selection changed and MsgSceneMarked when an action was marked.
class PluginsPanel : public EntryListPanel {
public:
    explicit PluginsPanel(Control* parent);

    // The rows' menu choices and the grid's selection changes.
    int32_t Handle(const Message& message) override;

    // Rebuilds the plug-in rows for the entries selected in the editor; none empties both
    // sections.
    void ShowSelection(SceneEditor* editor);
    // Marks the companion's item-motion handler for every selected item: the item's other
    // item-motion plug-ins are removed and the companion comes first. An item that has the
    // companion keeps it where it is (a removal marked on it is taken back) and gets no
    // second.
    void AddItemMotionPlugin();
    // Marks the companion's displacement handler, last, for every selected object, and the
    // object's displacement plug-ins after the third for removal. An object that has the
    // companion keeps it and gets no second.
    void AddDisplacementPlugin();

    PluginHeaderRow& ItemMotionHeader() const { return *motionHeader_; }
    PluginHeaderRow& DisplacementHeader() const { return *displacementHeader_; }

private:
    // The row of the section stands for exactly these entries, which take its selection.
    static void ShowEntries(PluginHeaderRow& header, const std::vector<SceneEntry*>& entries);
    void Marked();

    // Children of the grid: the control tree owns them.
    PluginHeaderRow* motionHeader_;
    PluginHeaderRow* displacementHeader_;
};
