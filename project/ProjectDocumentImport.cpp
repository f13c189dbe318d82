// Projects of the first file format: one "DataBook" block of "AddInstance" items, each with
// keyword lines, imported into the tree of today's projects.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "formats/ProjectFileStream.h"
#include "project/Camera.h"
#include "project/ControllerGroup.h"
#include "project/ControllerItem.h"
#include "project/ParticleGroup.h"
#include "project/ParticleGroupInstance.h"
#include "project/ProjectDocument.h"
#include "project/ProjectTypes.h"
#include "project/Recycler.h"
#include "project/SettingsGroups.h"
#include "project/Version1Values.h"

namespace {

// Longer names are cut; longer types are no type the table knows.
constexpr size_t kMaxNameLength = 255;
constexpr size_t kMaxTypeLength = 64;

enum class Folder { Cameras, ParticleGroups, Controllers };

// The first format's item types and the tags of today's classes. An item whose class this
// build does not make yet (CreateNodeByTypeName gives null) is skipped with its block.
struct Version1Type {
    const char* version1Name;
    const char* typeName;
    Folder folder;
};

constexpr std::array<Version1Type, 11> kTypes = {{
    {"Camera", "Camera", Folder::Cameras},
    {"Particle Group", "ParticleGroupInstance", Folder::ParticleGroups},
    {"Collision Detection", "Collision", Folder::Controllers},
    {"Death Wish", "DeathWish", Folder::Controllers},
    {"Force Field", "ForceField", Folder::Controllers},
    {"Fountain Emitter", "Fountain", Folder::Controllers},
    {"Flocking & Swarming", "Flocking", Folder::Controllers},
    {"Gravity", "Gravity", Folder::Controllers},
    {"Particle Shader", "Shader", Folder::Controllers},
    {"Wind", "Wind", Folder::Controllers},
    {"Drag", "Drag", Folder::Controllers},
}};

// The type and name of an "AddInstance" line: "<type>" <number> "<name>".
struct InstanceLine {
    std::string_view type;
    std::string_view name;
};

// The text between the quote at or after `from` and the next one; false without both.
bool Quoted(std::string_view line, size_t& from, std::string_view& text) {
    const size_t open = line.find('"', from);
    if (open == std::string_view::npos) return false;
    const size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) return false;
    text = line.substr(open + 1, close - open - 1);
    from = close + 1;
    return true;
}

bool ParseInstance(std::string_view line, InstanceLine& instance) {
    size_t at = 0;
    if (!Quoted(line, at, instance.type)) return false;
    // The number between type and name identified the item in the old file; nothing refers
    // to it any more.
    if (!Quoted(line, at, instance.name)) instance.name = {};
    instance.name = instance.name.substr(0, kMaxNameLength);
    return instance.type.size() <= kMaxTypeLength;
}

const Version1Type* FindType(std::string_view name) {
    for (const Version1Type& type : kTypes)
        if (name == type.version1Name) return &type;
    return nullptr;
}

void ImportCameraRow(Camera& camera, const String& keyword, const String& value) {
    if (keyword.Equals("Position")) (void)ImportVector(value, camera.frame.position);
    else if (keyword.Equals("Rotation")) (void)ImportVector(value, camera.frame.orientation);
    else if (keyword.Equals("Zoom")) (void)ImportValues(value, {&camera.frame.zoom});
}

// The count is kept to what a group can hold; a count that is no number leaves the default.
void ImportGroupRow(ParticleGroupInstance& group, const String& keyword, const String& value) {
    if (!keyword.Equals("NumParticles")) return;
    char* end = nullptr;
    const unsigned long long count = std::strtoull(value.Text(), &end, 10);
    if (end == value.Text() || value.Text()[0] == '-') return;
    group.requestedCount = static_cast<uint32_t>(
        std::clamp<unsigned long long>(count, 1, ParticleGroupInstance::MaxParticleCount()));
}

void ImportRow(PropertyGroup& item, const String& keyword, const String& value) {
    if (auto* controller = dynamic_cast<ControllerItemBase*>(&item)) (void)controller->ImportVersion1Row(keyword, value);
    else if (auto* camera = dynamic_cast<Camera*>(&item)) ImportCameraRow(*camera, keyword, value);
    else if (auto* group = dynamic_cast<ParticleGroupInstance*>(&item)) ImportGroupRow(*group, keyword, value);
}

// The item's keyword lines up to its closing brace; false when the file ends or breaks
// inside the block, which ends the import.
bool ImportItemBlock(ProjectFileStream& stream, PropertyGroup& item) {
    if (stream.BeginBlock() != kStreamOk) return false;
    String keyword;
    for (;;) {
        const int code = stream.NextKeyword(keyword);
        if (code == kStreamEndOfBlock) return true;
        if (code != kStreamOk) return false;
        String value;
        if (stream.ReadLine(value) != kStreamOk) return false;
        ImportRow(item, keyword, value);
    }
}

struct Skeleton {
    PropertyGroup* cameras;
    PropertyGroup* groups;
    PropertyGroup* controllers;

    PropertyGroup& FolderOf(Folder folder) const {
        return folder == Folder::Cameras ? *cameras : folder == Folder::ParticleGroups ? *groups : *controllers;
    }
};

// One "AddInstance" line and its block; false when the import must end.
bool ImportInstance(ProjectFileStream& stream, const Skeleton& skeleton) {
    String line;
    if (stream.ReadLine(line) != kStreamOk) return false;
    InstanceLine instance;
    const Version1Type* type = ParseInstance(line.Text(), instance) ? FindType(instance.type) : nullptr;
    std::unique_ptr<PropertyGroup> made = type != nullptr ? CreateNodeByTypeName(type->typeName) : nullptr;
    // Without an item the block is skipped whole by the next keyword read.
    if (made == nullptr) return true;
    PropertyGroup* item = made.release();
    item->SetName(String(std::string(instance.name).c_str()));
    skeleton.FolderOf(type->folder).AppendChild(item);
    const bool read = ImportItemBlock(stream, *item);
    if (auto* group = dynamic_cast<ParticleGroupInstance*>(item)) (void)group->MakeUniqueName();
    return read;
}

void ImportDataBook(ProjectFileStream& stream, const Skeleton& skeleton) {
    if (stream.BeginBlock() != kStreamOk) return;
    String keyword;
    while (stream.NextKeyword(keyword) == kStreamOk) {
        if (!keyword.Equals("AddInstance")) (void)stream.SkipLine();
        else if (!ImportInstance(stream, skeleton)) return;
    }
}

}  // namespace

// The skeleton holds every folder and the one Recycler before anything is read, so that the
// items read find where they go.
std::unique_ptr<PropertyGroup> ProjectDocument::ImportProjectV1(ProjectFileStream& stream) {
    auto root = std::make_unique<ProjectGroup>();
    root->AppendChild(new ViewOptionsGroup);
    root->AppendChild(new SimulationSettings);
    const Skeleton skeleton{new CameraGroup, new ParticleGroup, new ControllerGroup};
    root->AppendChild(skeleton.cameras);
    root->AppendChild(skeleton.groups);
    root->AppendChild(skeleton.controllers);
    skeleton.controllers->AppendChild(new Recycler);
    String keyword;
    while (stream.NextKeyword(keyword) == kStreamOk) {
        if (keyword.Equals("DataBook")) {
            ImportDataBook(stream, skeleton);
            break;
        }
        (void)stream.SkipLine();
    }
    return root;
}
