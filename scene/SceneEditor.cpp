/*
 * Builds a tree of entries from the host's live items, has a SceneEntryReader match the scene
 * file's lines to it, and hands the tree to a SceneRewriter to save the marked changes.
 * RefreshFromLayout has to run first, since reading and writing both give up without a root. Host
 * services are looked up afresh in each operation, and a missing one leaves its entries out or
 * leads to a fallback. The helpers add entries through an appender that remembers the last child.
 */
#include "scene/SceneEditor.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/DirectoryInfo.h"
#include "platform/ItemInfo.h"
#include "platform/ObjectInfo.h"
#include "platform/PlayLists.h"
#include "platform/SceneInfo.h"
#include "scene/SceneEntryReader.h"
#include "scene/ScenePath.h"
#include "scene/SceneRewriter.h"
#include "scene/SceneStatus.h"
#include "scene/SceneText.h"

namespace {

// Appends children to a parent that had none, without walking the chain each time.
class Children {
public:
    explicit Children(SceneEntry& parent) : parent_(parent) {}

    // The first child hangs on the parent and each later one directly on the child before it. The
    // entry then belongs to the tree; nothing here deletes it.
    void Add(SceneEntry* child) {
        if (last_ != nullptr) last_->AppendSibling(child);
        else parent_.AppendChild(child);
        last_ = child;
    }

private:
    SceneEntry& parent_;
    SceneEntry* last_ = nullptr;
};

// The services a refresh reads; any of them may be missing.
struct Layout {
    const ItemInfo* items;
    const ObjectInfo* objects;
    const PlayLists* lists;
};

// The name goes in through SetLayoutName rather than the constructor so that a clone number is
// split off: "Lamp (2)" gets the second name "Lamp" and clone number 2.
SceneEntry* NewItemEntry(SceneEntryType type, HostItemId id, const char* itemName) {
    auto* item = new LayoutItemEntry(type, "");
    item->SetLayoutName(itemName);
    item->flags = kEntryInLayout;
    item->value = id;
    return item;
}

// Adds an entry only when the companion has a live record for the item. Missing lists or no record
// leave the tree as it is.
void AddCompanionMotion(Children& children, HostItemId id, const Layout& layout) {
    if (layout.lists == nullptr || layout.lists->itemMotions == nullptr) return;
    ItemMotionRecord* record = layout.lists->itemMotions->FindById(id);
    if (record == nullptr) return;
    auto* entry = new CompanionMotionEntry(record);
    entry->flags = kEntryInLayout;
    children.Add(entry);
}

void AddCompanionDisplacement(Children& children, HostItemId id, const Layout& layout) {
    if (layout.lists == nullptr || layout.lists->displacements == nullptr) return;
    DisplacementEntry* found = layout.lists->displacements->FindById(id);
    // A list entry can be found and still hold no record, so both are checked.
    if (found == nullptr || found->record == nullptr) return;
    auto* entry = new CompanionDisplacementEntry(found->record);
    entry->flags = kEntryInLayout;
    children.Add(entry);
}

// Every bone the host lists for the object becomes a direct child of the object's entry. The
// caller has already made sure that layout.items is not null, and an id of 0 ends the walk.
void AddBones(Children& children, HostItemId object, const Layout& layout) {
    for (HostItemId id = layout.items->first(ItemType::Bone, object); id != 0; id = layout.items->next(id)) {
        const char* boneName = layout.items->name(id);
        if (boneName == nullptr) continue;  // the item is gone
        SceneEntry* bone = NewItemEntry(SceneEntryType::Bone, id, boneName);
        children.Add(bone);
        Children boneChildren(*bone);
        AddCompanionMotion(boneChildren, id, layout);
    }
}

// A loaded object is known by its file; a null object has none and is known by its name.
void AddObjects(Children& rootChildren, const Layout& layout) {
    for (HostItemId id = layout.items->first(ItemType::Object, 0); id != 0; id = layout.items->next(id)) {
        const char* objectName = layout.items->name(id);
        if (objectName == nullptr) continue;
        SceneEntry* object = NewItemEntry(SceneEntryType::Object, id, objectName);
        const char* file = layout.objects != nullptr ? layout.objects->fileName(id) : nullptr;
        // The file replaces the second name taken from the layout name, while the clone number
        // split from that name stays. Without the object service no file is known, and the object
        // is flagged as null.
        if (file != nullptr) object->secondName = file;
        else object->flags |= kEntryNullObject;
        rootChildren.Add(object);
        Children children(*object);
        AddCompanionMotion(children, id, layout);
        AddCompanionDisplacement(children, id, layout);
        AddBones(children, id, layout);
    }
}

void AddItems(Children& rootChildren, ItemType itemType, SceneEntryType entryType, const Layout& layout) {
    for (HostItemId id = layout.items->first(itemType, 0); id != 0; id = layout.items->next(id)) {
        const char* itemName = layout.items->name(id);
        if (itemName == nullptr) continue;
        SceneEntry* item = NewItemEntry(entryType, id, itemName);
        rootChildren.Add(item);
        Children children(*item);
        AddCompanionMotion(children, id, layout);
    }
}

void AddCompanionScene(Children& rootChildren, const Layout& layout) {
    if (layout.lists == nullptr || layout.lists->scenes == nullptr) return;
    // Only the first scene record gets an entry.
    SceneRecord* record = layout.lists->scenes->First();
    if (record == nullptr) return;
    auto* entry = new CompanionSceneEntry(record);
    entry->flags = kEntryInLayout;
    rootChildren.Add(entry);
}

// Larger sizes stop at the 32-bit maximum instead of wrapping: 4294967301 becomes 4294967295,
// where a plain cast would give 5.
uint32_t Clamped(size_t value) { return static_cast<uint32_t>(std::min<size_t>(value, UINT32_MAX)); }

}  // namespace

SceneEditor::SceneEditor(SceneFileSystem& files) : files_(files) {}

SceneEditor::~SceneEditor() = default;

// Children of the root come in a fixed order: objects, lights, cameras, then the companion's scene
// entry. A missing scene service or name gives the root an empty name.
void SceneEditor::RefreshFromLayout() {
    Clear();
    const SceneInfo* info = LookupService<SceneInfo>(lookup_);
    root_ = std::make_unique<SceneEntry>(SceneEntryType::Scene, info != nullptr && info->name ? info->name : "");
    root_->flags = kEntryInLayout;
    const Layout layout{LookupService<ItemInfo>(lookup_), LookupService<ObjectInfo>(lookup_),
                        LookupService<PlayLists>(lookup_)};
    Children rootChildren(*root_);
    // The item helpers use this service without checking it. The companion's scene entry does not
    // need it and is added either way.
    if (layout.items != nullptr) {
        AddObjects(rootChildren, layout);
        AddItems(rootChildren, ItemType::Light, SceneEntryType::Light, layout);
        AddItems(rootChildren, ItemType::Camera, SceneEntryType::Camera, layout);
    }
    AddCompanionScene(rootChildren, layout);
}

int SceneEditor::ReadScene() {
    assert(root_ != nullptr && "RefreshFromLayout comes first");
    // The assert disappears when NDEBUG is defined, so the same condition is tested again here.
    if (root_ == nullptr) return kSceneNotReadable;
    const SceneInfo* info = LookupService<SceneInfo>(lookup_);
    const char* file = info != nullptr ? info->fileName : nullptr;
    // A null or empty name is caught before the file system is asked about it.
    if (file == nullptr || *file == '\0' || !files_.IsReadable(file)) {
        message_ = "The scene has no scene file that can be read.";
        return kSceneNotReadable;
    }
    std::string bytes;
    uint32_t mode = 0;
    if (LoadWholeFile(files_, file, bytes, mode) != FileLoad::Loaded) {
        root_->flags &= ~kEntryInFile;
        message_.Format("Cannot read the scene file '%s'.", file);
        return kSceneNotOpenable;
    }
    root_->flags |= kEntryInFile;
    ShowStatus((String("Reading LW Scene file '") + file + "'...").Text());
    // The bytes are moved into text, so the size is taken from text from here on.
    SceneText text(std::move(bytes));
    if (status_ != nullptr) status_->SetProgressRange(0, Clamped(text.Size()));
    SceneEntryReader reader(*root_, ContentFolder(file));
    std::string_view line;
    // Progress is shown once before the first line and again after each line has been handled.
    for (ShowProgress(text.Position(), text.Size()); text.ReadLine(line); ShowProgress(text.Position(), text.Size()))
        reader.ReadLine(line, text.LineNumber());
    reader.Finish(text.LineNumber());
    ShowStatus("");
    if (status_ != nullptr) status_->SetProgressRange(0, 0);
    return kSceneRead;
}

int SceneEditor::WriteScene() {
    assert(root_ != nullptr && "RefreshFromLayout and ReadScene come first");
    if (root_ == nullptr) return kSceneCannotOpen;
    const SceneInfo* info = LookupService<SceneInfo>(lookup_);
    SceneRewriter rewriter(files_, status_);
    // The file name may be null here; Rewrite receives it together with message_, which it can
    // fill in.
    const int result = rewriter.Rewrite(*root_, info != nullptr ? info->fileName : nullptr, message_);
    // Any other result keeps the changed state, so the marked actions still count as unsaved.
    if (result == kSceneWritten) changed_ = false;
    return result;
}

// Entry pointers obtained from Root or NextPreOrder must not be used after this.
void SceneEditor::Clear() {
    root_.reset();
    changed_ = false;
}

// A walk has to stop when this returns null: passing that null back in would start again at the
// first child.
SceneEntry* SceneEditor::NextPreOrder(const SceneEntry* entry) const {
    if (entry == nullptr) return root_ != nullptr ? root_->FirstChildEntry() : nullptr;
    return entry->NextInTree();
}

// Relative object paths lie in the content folder; without one, beside the scene file.
std::string SceneEditor::ContentFolder(const char* sceneFile) const {
    // A missing service, a missing function and a null or empty answer all lead to the scene
    // file's own folder.
    const DirectoryInfo* folders = LookupService<DirectoryInfo>(lookup_);
    const char* content = folders != nullptr && folders->directory != nullptr ? folders->directory(kContentDirectory)
                                                                               : nullptr;
    if (content != nullptr && *content != '\0') return content;
    return FolderOf(sceneFile);
}

void SceneEditor::ShowStatus(const char* text) const {
    if (status_ != nullptr) status_->ShowStatus(text);
}

void SceneEditor::ShowProgress(size_t position, size_t size) const {
    // The position is capped at the size first, so it stays within the range that ReadScene set.
    if (status_ != nullptr) status_->SetProgressPosition(Clamped(std::min(position, size)));
}
