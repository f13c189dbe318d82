#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/SheetPane.h"

class DisplacementOptionsSheet;
class MotionOptionsSheet;
class ProjectDocument;

// The property pane of the main window: one sheet per item type, built once and found by
// its title (the type tag), and the playback option sheets that show the companion instances
// selected on the browser's "Scene Info" tab.
class PropertyPane : public SheetPane {
public:
    // Nothing is built until Build.
    explicit PropertyPane(Control* parent);
    // The option sheets are unbound before the groups they edit go.
    ~PropertyPane() override;

    // BuildSheets.
    void Build() override;
    // The editor pages, the item sheets of ItemSheetTable in its order, then the two
    // option sheets with their rows.
    virtual void BuildSheets();
    // The sheet pane's following of the selection; with flag 8192 the option sheet of the
    // first kind of companion instance selected in the scene, bound to every selected
    // instance of that kind with a live record, or the blank sheet.
    void FollowSelection(const void* hint, uint32_t flags) override;

    // Null until Build.
    DisplacementOptionsSheet* DisplacementOptions() const { return displacementOptions_; }
    MotionOptionsSheet* MotionOptions() const { return motionOptions_; }

private:
    void ShowSceneSelection(ProjectDocument& document);
    PropertySheet* BindSelectedEntries(ProjectDocument& document);

    DisplacementOptionsSheet* displacementOptions_ = nullptr;  // pages of the book
    MotionOptionsSheet* motionOptions_ = nullptr;
    // The option groups bound to the shown option sheet, one per selected instance.
    std::vector<std::unique_ptr<PropertyGroup>> optionGroups_;
};
