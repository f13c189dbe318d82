#pragma once

#include <cstdint>

#include "scene/pages/EntryListPanel.h"

class EntryRow;

// The upper panel of the scene page: the scene's items as a tree under a row "Scene" that
// cannot be selected and shows no check marks. Plug-ins get no row here. The owner hears
// MsgLayoutItemsSelection when the selection changed.
class LayoutItemsPanel : public EntryListPanel {
public:
    explicit LayoutItemsPanel(Control* parent);

    // The grid's selection changes become MsgLayoutItemsSelection.
    int32_t Handle(const Message& message) override;

    // Rebuilds the rows from the editor's root entry; no rows without one.
    void FillRows();
    // Deletes every row: before the editor's tree goes, since the rows point into it.
    void EmptyRows();
    // The row of the root, or null while there are no rows.
    EntryRow* SceneRow() const;

private:
    ControlRef sceneRow_;
};
