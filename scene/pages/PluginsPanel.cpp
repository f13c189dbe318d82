/*
 * Shows one row for each of two plug-in types, standing for the plug-ins the selected items share,
 * and marks plug-ins in the scene tree for adding or removal. ShowSelection walks the tree once
 * and feeds the entries to two CommonPlugins collectors, whose results go to ShowEntries. The two
 * add methods find or create a companion under each selected item they accept, show exactly those
 * companions and end in Marked, which informs the editor, the list and the owner. The scene file
 * is not written here: the actions wait on the entries.
 */
#include "scene/pages/PluginsPanel.h"

#include <functional>

#include "scene/SceneEditor.h"
#include "scene/pages/PluginRows.h"

namespace {

constexpr const char* kTitle = "Plugins";

// The plug-ins of the type that every selected item has, all of one name; empty when one
// selected item has none or when the names differ. Plug-ins marked for removal do not
// count: the rows show what the items will have once the scene is saved.
class CommonPlugins {
public:
    explicit CommonPlugins(SceneEntryType type) : type_(type) {}

    // Entries must arrive in pre-order, an item ahead of its plug-ins: a selected item settles
    // whether the one before it contributed, and matching plug-ins are then credited to the latest
    // selected item.
    void Visit(SceneEntry& entry) {
        if (entry.IsPlugin()) VisitPlugin(entry);
        else if (entry.Has(kEntrySelected)) VisitSelectedItem();
    }

    std::vector<SceneEntry*> Finish() {
        // No further item follows to settle the last one, so the check of VisitSelectedItem is
        // made once more here.
        if (items_ > 0 && !contributed_) gathered_.clear();
        return gathered_;
    }

private:
    void VisitSelectedItem() {
        if (items_ > 0 && !contributed_) gathered_.clear();
        ++items_;
        contributed_ = false;
    }

    void VisitPlugin(SceneEntry& plugin) {
        if (plugin.type != type_ || IsMarkedRemove(plugin)) return;
        const SceneEntry* item = plugin.ParentEntry();
        if (item == nullptr || !item->Has(kEntrySelected)) return;
        // An empty list may only be started under the first selected item. If the first item has
        // A, the second nothing and the third A, reaching the third clears the list and makes
        // items_ 3, so its A is refused and the result stays empty. With a list already begun, a
        // different name drops everything gathered.
        if (gathered_.empty() ? items_ != 1 : plugin.name != gathered_.front()->name) {
            gathered_.clear();
            return;
        }
        gathered_.push_back(&plugin);
        contributed_ = true;
    }

    SceneEntryType type_;
    std::vector<SceneEntry*> gathered_;
    int32_t items_ = 0;
    bool contributed_ = false;
};

// The items are gathered into a list before anything is changed, so the callers can add children
// without disturbing the walk.
std::vector<SceneEntry*> SelectedItems(const SceneEditor& editor, const std::function<bool(const SceneEntry&)>& take) {
    std::vector<SceneEntry*> items;
    for (SceneEntry* entry = editor.NextPreOrder(nullptr); entry; entry = editor.NextPreOrder(entry))
        if (!entry->IsPlugin() && entry->Has(kEntrySelected) && take(*entry)) items.push_back(entry);
    return items;
}

// A companion that the scene or Layout has is kept; one made here is added again.
template <class Companion>
Companion* KeptCompanion(SceneEntry& item) {
    for (SceneEntry* child = item.FirstChildEntry(); child; child = child->NextSiblingEntry())
        if (auto* companion = dynamic_cast<Companion*>(child)) {
            // A companion with another action is returned untouched, so adding twice has no
            // further effect. For a removal taken back, the flags tell whether the companion
            // already exists outside this tree or still has to be added.
            if (companion->Action() == PluginAction::Remove)
                companion->SetAction(companion->Has(kEntryInFile) || companion->Has(kEntryInLayout) ? PluginAction::Keep
                                                                                                     : PluginAction::Add);
            return companion;
        }
    return nullptr;
}

// The companion becomes the item's only item-motion handler.
SceneEntry* AddMotionCompanion(SceneEntry& item) {
    CompanionMotionEntry* kept = KeptCompanion<CompanionMotionEntry>(item);
    // When no companion was found, `kept` is null and equals no child, so every item-motion
    // plug-in of the item is marked.
    for (SceneEntry* child = item.FirstChildEntry(); child; child = child->NextSiblingEntry())
        if (child->type == SceneEntryType::ItemMotionPlugin && child != kept)
            static_cast<PluginEntry*>(child)->SetAction(PluginAction::Remove);
    if (kept != nullptr) return kept;
    auto* companion = new CompanionMotionEntry(nullptr);
    companion->SetAction(PluginAction::Add);
    item.PrependChild(companion);
    return companion;
}

// Only four displacement plug-ins take part: the companion takes the fourth place.
SceneEntry* AddDisplacementCompanion(SceneEntry& object) {
    constexpr int32_t kKeptBefore = 3;
    if (auto* kept = KeptCompanion<CompanionDisplacementEntry>(object)) return kept;
    int32_t count = 0;
    // The type test comes first, so only displacement plug-ins raise the count. With five of them,
    // counts 1 to 3 stay as they are, and 4 and 5 are marked.
    for (SceneEntry* child = object.FirstChildEntry(); child; child = child->NextSiblingEntry())
        if (child->type == SceneEntryType::DisplacementPlugin && ++count > kKeptBefore)
            static_cast<PluginEntry*>(child)->SetAction(PluginAction::Remove);
    auto* companion = new CompanionDisplacementEntry(nullptr);
    companion->SetAction(PluginAction::Add);
    object.AppendChild(companion);
    return companion;
}

}  // namespace

PluginsPanel::PluginsPanel(Control* parent)
    : EntryListPanel(parent, kTitle),
      motionHeader_(new AddItemMotionPluginRow(&List())),
      displacementHeader_(new AddDisplacementPluginRow(&List())) {
    for (PluginHeaderRow* header : {motionHeader_, displacementHeader_}) {
        header->SetOwner(this);
        List().SetTreeCell(nullptr, 0, header);
    }
}

int32_t PluginsPanel::Handle(const Message& message) {
    const int32_t count = EntryListPanel::Handle(message);
    if (message.id != MsgNotify) return count;
    // The list's own notifications are told apart by sender, and only its selection change is
    // used. Row choices are recognised by their code alone, whichever row sent them. Each message
    // handled here adds one to the base class's count.
    if (IsNotificationFrom(message, &List())) {
        if (message.data != MsgGridSelection) return count;
        NotifyOwner(MsgPluginsSelection);
        return count + 1;
    }
    switch (message.data) {
    case MsgAddDisplacementPlugin: AddDisplacementPlugin(); return count + 1;
    case MsgAddItemMotionPlugin: AddItemMotionPlugin(); return count + 1;
    // The row has already marked its entries, so both kinds of removal need only the common
    // follow-up.
    case MsgRemoveDisplacementPlugin:
    case MsgRemoveItemMotionPlugin: Marked(); return count + 1;
    default: return count;
    }
}

void PluginsPanel::ShowSelection(SceneEditor* editor) {
    if (editor == nullptr || editor->Root() == nullptr) {
        motionHeader_->RemovePluginRow();
        displacementHeader_->RemovePluginRow();
        return;
    }
    CommonPlugins motions(SceneEntryType::ItemMotionPlugin);
    CommonPlugins displacements(SceneEntryType::DisplacementPlugin);
    for (SceneEntry* entry = editor->NextPreOrder(nullptr); entry; entry = editor->NextPreOrder(entry)) {
        // Plug-ins start unselected on each rebuild; ShowEntries then gives those it shows the
        // state of their row. The collectors test the selection of the parent item, so clearing it
        // here does not affect them.
        if (entry->IsPlugin()) entry->flags &= ~kEntrySelected;
        motions.Visit(*entry);
        displacements.Visit(*entry);
    }
    ShowEntries(*motionHeader_, motions.Finish());
    ShowEntries(*displacementHeader_, displacements.Finish());
}

void PluginsPanel::ShowEntries(PluginHeaderRow& header, const std::vector<SceneEntry*>& entries) {
    if (entries.empty()) {
        header.RemovePluginRow();
        return;
    }
    // A row already on show is reused, so its selected state can be handed to the new entries
    // below.
    PluginRow& row = header.ShowPluginRow();
    row.AttachEntry(nullptr);
    for (SceneEntry* entry : entries) row.AttachEntry(entry);
    row.SetSelected(row.IsSelected());  // the entries take the row's state
}

void PluginsPanel::AddItemMotionPlugin() {
    if (Editor() == nullptr) return;
    std::vector<SceneEntry*> companions;
    for (SceneEntry* item : SelectedItems(*Editor(), [](const SceneEntry&) { return true; }))
        companions.push_back(AddMotionCompanion(*item));
    // With no item to work on, the rows stay as they are and the scene is not reported as changed.
    if (companions.empty()) return;
    ShowEntries(*motionHeader_, companions);
    Marked();
}

void PluginsPanel::AddDisplacementPlugin() {
    if (Editor() == nullptr) return;
    std::vector<SceneEntry*> companions;
    // Selected items of other types are passed over, so the row then stands for the objects'
    // companions alone.
    const auto isObject = [](const SceneEntry& entry) { return entry.type == SceneEntryType::Object; };
    for (SceneEntry* object : SelectedItems(*Editor(), isObject)) companions.push_back(AddDisplacementCompanion(*object));
    if (companions.empty()) return;
    ShowEntries(*displacementHeader_, companions);
    Marked();
}

void PluginsPanel::Marked() {
    if (Editor() != nullptr) Editor()->MarkChanged();
    List().InvalidateAndRedraw();
    NotifyOwner(MsgSceneMarked);
}
