/*
 * Shows the property sheets and binds the playback option sheets to what is selected in the scene
 * tree. Building makes every sheet once; afterwards a selection change only rebinds and switches
 * them. For a scene selection the pane drops the old bindings, walks the tree, wraps each matching
 * instance's record in an option group and binds that to the sheet of its kind. The pane owns the
 * groups while the sheets hold plain pointers to them, so unbinding has to come before the groups
 * are destroyed.
 */
#include "shell/PropertyPane.h"

#include "document/ChangeFlags.h"
#include "document/PropertySheet.h"
#include "project/ItemSheets.h"
#include "project/ProjectDocument.h"
#include "scene/SceneEditor.h"
#include "scene/SceneEntry.h"
#include "scene/pages/DisplacementOptionsSheet.h"
#include "scene/pages/MotionOptionsSheet.h"
#include "scene/pages/PlaybackOptions.h"
#include "shell/ItemSheetTable.h"
#include "ui/SheetBook.h"

namespace {

// The option group of a selected companion instance with a live record; null for any other
// entry.
std::unique_ptr<PropertyGroup> OptionGroupOf(const SceneEntry& entry) {
    if (const auto* motion = dynamic_cast<const CompanionMotionEntry*>(&entry); motion && motion->record)
        return std::make_unique<IMOptions>(motion->record);
    if (const auto* displacement = dynamic_cast<const CompanionDisplacementEntry*>(&entry);
        displacement && displacement->record)
        return std::make_unique<DMOptions>(displacement->record);
    return nullptr;
}

bool IsCompanionKind(SceneEntryType type) {
    return type == SceneEntryType::ItemMotionPlugin || type == SceneEntryType::DisplacementPlugin;
}

}  // namespace

PropertyPane::PropertyPane(Control* parent) : SheetPane(parent) {}

PropertyPane::~PropertyPane() {
    // The groups are a member and are destroyed after this body, while the sheets may still point
    // at them. Both sheets are null when nothing was built.
    if (motionOptions_ != nullptr) motionOptions_->BindItem(nullptr);
    if (displacementOptions_ != nullptr) displacementOptions_->BindItem(nullptr);
}

void PropertyPane::Build() { BuildSheets(); }

// The item sheets build their rows when first shown; the option sheets at once.
void PropertyPane::BuildSheets() {
    // Must come first: the sheets below are made in Book(), and the two option sheets also take
    // BlankSheet().
    BuildPages();
    for (const ItemSheetEntry& entry : ItemSheetTable()) {
        PropertySheet* sheet = entry.make(Book());
        sheet->name = entry.typeName;
        ApplySheetLook(*sheet);
        AddSheet(sheet);
    }
    displacementOptions_ = new DisplacementOptionsSheet(Book(), *BlankSheet());
    motionOptions_ = new MotionOptionsSheet(Book(), *BlankSheet());
    TitleItemSheet(*displacementOptions_, "DMOptions");
    TitleItemSheet(*motionOptions_, "IMOptions");
    for (PropertySheet* sheet : {static_cast<PropertySheet*>(displacementOptions_), static_cast<PropertySheet*>(motionOptions_)}) {
        AddSheet(sheet);
        sheet->BuildRows();
    }
}

void PropertyPane::FollowSelection(const void* hint, uint32_t flags) {
    SheetPane::FollowSelection(hint, flags);
    auto* document = dynamic_cast<ProjectDocument*>(Document());
    // ShowSceneSelection uses the option sheets without a null check, so it must not run before
    // the book is built.
    if (document == nullptr || Book() == nullptr || !(flags & ChangeFlag::ScenePage)) return;
    ShowSceneSelection(*document);
}

void PropertyPane::ShowSceneSelection(ProjectDocument& document) {
    // Which of the two sheets was bound last is not recorded, so both let go before the groups are
    // cleared.
    motionOptions_->BindItem(nullptr);
    displacementOptions_->BindItem(nullptr);
    optionGroups_.clear();
    PropertySheet* sheet = BindSelectedEntries(document);
    ShowPage(sheet);
    SetCurrentSheet(sheet);
}

// The first selected companion-kind entry in tree order fixes the kind; the selected
// instances of that kind with a live record are bound, the first becoming the edited item.
PropertySheet* PropertyPane::BindSelectedEntries(ProjectDocument& document) {
    SceneEditor& scene = document.Scene();
    motionOptions_->SetScene(scene.Root());
    displacementOptions_->SetScene(scene.Root());
    PropertySheet* shown = BlankSheet();
    // Scene stands for "no kind fixed yet". A selected entry of that type passes the comparison
    // below but yields no option group, so it is skipped.
    SceneEntryType kind = SceneEntryType::Scene;
    for (SceneEntry* entry = scene.Root(); entry != nullptr; entry = scene.NextPreOrder(entry)) {
        if (!entry->Has(kEntrySelected)) continue;
        // Only the first companion entry sets the kind. With a displacement, a motion and another
        // displacement selected in that order, the two displacements are bound and the motion is
        // passed over.
        if (kind == SceneEntryType::Scene && IsCompanionKind(entry->type)) kind = entry->type;
        if (entry->type != kind) continue;
        std::unique_ptr<PropertyGroup> group = OptionGroupOf(*entry);
        // An instance without a live record has still fixed the kind. If no instance of that kind
        // has one, the blank sheet is returned, even when the other kind has live instances
        // selected.
        if (group == nullptr) continue;
        shown = kind == SceneEntryType::ItemMotionPlugin ? static_cast<PropertySheet*>(motionOptions_)
                                                         : static_cast<PropertySheet*>(displacementOptions_);
        // The sheet keeps the group's address. Moving the unique_ptr into the vector, or the
        // vector growing later, does not move the group itself.
        shown->BindItem(group.get());
        optionGroups_.push_back(std::move(group));
    }
    return shown;
}
