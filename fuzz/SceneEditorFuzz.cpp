// Feeds arbitrary bytes to the scene editor as the scene file of a small Layout (clones of
// one object, a null object, a bone, a light, a camera, the companion's records on the
// first object) and checks what must hold for any file: it reads; a rewrite without changes
// gives back its lines; a rewrite that removes every plug-in block and adds the companion's
// blocks to every item either is refused or writes a file in which reading finds exactly
// the added blocks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/DirectoryInfo.h"
#include "platform/ItemInfo.h"
#include "platform/ObjectInfo.h"
#include "platform/PlayLists.h"
#include "platform/SceneInfo.h"
#include "scene/SceneEditor.h"
#include "scene/SceneText.h"

namespace {

constexpr const char* kScenePath = "/fuzz/scene.lws";
constexpr int kReading = 3;
constexpr int kWriting = 4;

// The scene file in memory; what is written replaces it when renamed over it.
class MemoryFiles final : public SceneFileSystem {
public:
    bool IsReadable(const char* path) override { return std::strcmp(path, kScenePath) == 0; }
    int OpenForReading(const char* path) override {
        offset_ = 0;
        return IsReadable(path) ? kReading : -1;
    }
    int CreateTemporary(const char*, uint32_t, std::string&) override {
        written.clear();
        return kWriting;
    }
    void RemoveAbandonedTemporaries(const char*) override {}
    int64_t Read(int, void* buffer, size_t size) override {
        const size_t count = std::min(size, scene.size() - offset_);
        std::memcpy(buffer, scene.data() + offset_, count);
        offset_ += count;
        return static_cast<int64_t>(count);
    }
    int64_t Write(int, const void* bytes, size_t size) override {
        written.append(static_cast<const char*>(bytes), size);
        return static_cast<int64_t>(size);
    }
    bool Sync(int) override { return true; }
    bool Close(int) override { return true; }
    bool Mode(int, uint32_t& mode) override {
        mode = 0644;
        return true;
    }
    bool Rename(const char*, const char*) override {
        scene = written;
        return true;
    }
    bool Remove(const char*) override { return true; }

    std::string scene;
    std::string written;

private:
    size_t offset_ = 0;
};

// Items 1 and 2 clone "Objects/Box.lwo", 3 is a null object, 4 a bone of 1, 5 a light and
// 6 the camera.
const char* const kNames[] = {nullptr, "Box", "Box (2)", "Null", "Hip", "Light", "Camera"};
const SceneInfo kSceneInfo{"scene.lws", kScenePath, 0, 60, 30.0};

HostItemId First(ItemType type, HostItemId parent) {
    switch (type) {
        case ItemType::Object: return 1;
        case ItemType::Bone: return parent == 1 ? 4 : 0;
        case ItemType::Light: return 5;
        case ItemType::Camera: return 6;
    }
    return 0;
}
HostItemId Next(HostItemId item) { return item == 1 || item == 2 ? item + 1 : 0; }
const char* Name(HostItemId item) { return item >= 1 && item <= 6 ? kNames[item] : nullptr; }
void Param(HostItemId, ItemParam, double, double out[3]) { out[0] = out[1] = out[2] = 0.0; }
const char* FileName(HostItemId item) { return item == 1 || item == 2 ? "/fuzz/Objects/Box.lwo" : nullptr; }
const char* Directory(const char*) { return "/fuzz"; }
const ItemInfo kItems{First, Next, Name, Param};
const ObjectInfo kObjects{FileName};
const DirectoryInfo kDirectories{Directory};

struct Displacement final : DisplacementRecord {
    Displacement() { entry.item = 1; }
    void SetEffectFile(EffectFile* file) override { effectFile = file; }
};
ItemMotionRecord motionRecord;
Displacement displacementRecord;
SceneRecord sceneRecord;

struct Motions final : ItemMotionList {
    ItemMotionRecord* FindById(HostItemId item) override { return item == 1 ? &motionRecord : nullptr; }
} motions;
struct Displacements final : DisplacementList {
    DisplacementEntry* FindById(HostItemId item) override { return item == 1 ? &displacementRecord.entry : nullptr; }
} displacements;
struct Scenes final : SceneRecordList {
    SceneRecord* First() override { return &sceneRecord; }
} scenes;
const PlayLists kPlayLists{nullptr, &displacements, &motions, &scenes};

void* Lookup(const char* service, GlobalUse) {
    if (std::strcmp(service, SceneInfo::kName) == 0) return const_cast<SceneInfo*>(&kSceneInfo);
    if (std::strcmp(service, ItemInfo::kName) == 0) return const_cast<ItemInfo*>(&kItems);
    if (std::strcmp(service, ObjectInfo::kName) == 0) return const_cast<ObjectInfo*>(&kObjects);
    if (std::strcmp(service, DirectoryInfo::kName) == 0) return const_cast<DirectoryInfo*>(&kDirectories);
    if (std::strcmp(service, PlayLists::kName) == 0) return const_cast<PlayLists*>(&kPlayLists);
    return nullptr;
}

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

std::string Uniform(const std::string& bytes) {
    SceneText text(bytes);
    const LineEnds ends = text.EndsInText();
    const char* end = ends.cr && !ends.lf ? "\r" : ends.lf && !ends.cr ? "\n" : "\r\n";
    std::string result;
    std::string_view line;
    while (text.ReadLine(line)) result.append(line).append(end);
    return result;
}

// Removes every plug-in block of the file and adds the companion's blocks to every item in
// it; returns how many blocks were added.
int MarkEverything(SceneEditor& editor) {
    int added = 0;
    for (SceneEntry* entry = editor.NextPreOrder(nullptr); entry != nullptr; entry = editor.NextPreOrder(entry)) {
        Require(entry->endLine == 0 || entry->startLine <= entry->endLine + 1);
        if (entry->IsPlugin() && entry->Has(kEntryInFile)) entry->value = static_cast<int32_t>(PluginAction::Remove);
        if (!entry->IsItem() || !entry->Has(kEntryInFile)) continue;
        auto* motion = new CompanionMotionEntry(nullptr);
        motion->SetAction(PluginAction::Add);
        entry->PrependChild(motion);
        ++added;
        if (entry->type != SceneEntryType::Object) continue;
        auto* displacement = new CompanionDisplacementEntry(nullptr);
        displacement->SetAction(PluginAction::Add);
        entry->AppendChild(displacement);
        ++added;
    }
    return added;
}

int CompanionBlocksInFile(const SceneEditor& editor) {
    int found = 0;
    for (SceneEntry* entry = editor.NextPreOrder(nullptr); entry != nullptr; entry = editor.NextPreOrder(entry))
        found += entry->IsPlugin() && entry->Has(kEntryInFile) && entry->name == kCompanionHandlerName;
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFiles files;
    files.scene.assign(reinterpret_cast<const char*>(data), size);
    SceneEditor editor(files);
    editor.SetLookup(Lookup);
    editor.RefreshFromLayout();
    Require(editor.ReadScene() == kSceneRead);
    Require(editor.WriteScene() == kSceneWritten);
    Require(files.scene == Uniform(std::string(reinterpret_cast<const char*>(data), size)));

    const int added = MarkEverything(editor);
    const int result = editor.WriteScene();
    Require(result == kSceneWritten || result == kSceneEditRefused);
    if (result != kSceneWritten) return 0;
    editor.RefreshFromLayout();
    Require(editor.ReadScene() == kSceneRead);
    Require(CompanionBlocksInFile(editor) == added);
    return 0;
}
