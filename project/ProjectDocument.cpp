#include "project/ProjectDocument.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <string>

#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/CurrentSimulation.h"
#include "formats/FileOperations.h"
#include "formats/ProjectFileStream.h"
#include "formats/RegularFile.h"
#include "platform/ItemInfo.h"
#include "platform/SceneInfo.h"
#include "project/Camera.h"
#include "project/ControllerGroup.h"
#include "project/Fountain.h"
#include "project/Gravity.h"
#include "project/ParticleGroup.h"
#include "project/ParticleGroupInstance.h"
#include "project/ProjectTypes.h"
#include "project/Recycler.h"
#include "project/SettingsGroups.h"
#include "ui/MessageBoxPanel.h"

namespace {

constexpr const char* kChunkKeyword = "ZANDRL";
constexpr uint32_t kVersion = 2;
// A project file is text of a few kilobytes a group; anything near this is no project.
constexpr uint64_t kMaxProjectFileSize = uint64_t{1} << 30;

void ShowError(const String& text) { (void)ShowMessageBox("Error", text.Text(), MessageBoxKind::Message); }

String Formatted(const char* format, const String& fileName) {
    String text;
    text.Format(format, fileName.Text());
    return text;
}

bool UsableRate(double framesPerSecond) { return std::isfinite(framesPerSecond) && framesPerSecond > 0.0; }

bool IsPermissionFault(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

ProjectDocument::ProjectDocument(FileOperations& files) : files_(files) {
    (void)PropertyGroup::InstallTypeFactory(&CreateNodeByTypeName);
}

ProjectDocument::ProjectDocument() : ProjectDocument(FileOperations::System()) {}

// The tree goes while the Simulation still exists, so that every item can leave it.
ProjectDocument::~ProjectDocument() { ProjectDocument::Clear(); }

// ---- The Simulation ----

// The new Simulation takes the host's rate and services at once, so that nothing read or
// built before the next refresh runs at another rate.
void ProjectDocument::CreateSimulation() {
    DestroySimulation();
    simulation_ = std::make_unique<Simulation>();
    GiveHostServices();
    SetCurrentSimulation(simulation_.get());
    SetCurrentLayoutItemRegistry(&simulation_->layoutItems);
    lastMoveSimulated_ = false;
}

// The host's geometry, items and rate, through the lookup the scene editor keeps. A rate that
// gives no frames leaves the one before.
void ProjectDocument::GiveHostServices() {
    const GlobalLookup lookup = sceneEditor_.Lookup();
    simulation_->geometryCache.SetGlobalLookup(lookup);
    simulation_->layoutItems.SetItemInfo(LookupService<ItemInfo>(lookup));
    const SceneInfo* scene = LookupService<SceneInfo>(lookup);
    if (scene == nullptr || !UsableRate(scene->framesPerSecond)) return;
    simulation_->SetFramesPerSecond(scene->framesPerSecond);
    simulation_->layoutItems.SetFramesPerSecond(scene->framesPerSecond);
}

void ProjectDocument::DestroySimulation() {
    if (simulation_ == nullptr) return;
    if (CurrentSimulation() == simulation_.get()) SetCurrentSimulation(nullptr);
    if (CurrentLayoutItemRegistry() == &simulation_->layoutItems) SetCurrentLayoutItemRegistry(nullptr);
    simulation_.reset();
}

// ---- New and Clear ----

int32_t ProjectDocument::New() {
    TreeDocument::New();
    int32_t result = kDefaultNotReadable;
    if (::access(defaultFileName.Text(), R_OK) == 0) result = Open(defaultFileName);
    if (result != 0) BuildDefaultProject();
    // The next Save asks for a name, even when the default file was the one read.
    Document::Open(String());
    return result;
}

void ProjectDocument::Clear() {
    NotifyViews(nullptr, ChangeFlag::Clearing);
    Status().SetText("Clearing Project...");
    TreeDocument::Clear();
    folder_ = nullptr;
    settings_ = nullptr;
    DestroySimulation();
    Status().SetText("Clearing Project...done");
}

// The groups are made in this order because each item links itself to what exists: the
// particle group first, so that every controller made after it acts on it.
void ProjectDocument::BuildDefaultProject() {
    Clear();
    CreateSimulation();
    auto root = std::make_unique<ProjectGroup>();
    root->SetName("New Project");
    root->AppendChild(new ViewOptionsGroup);
    settings_ = new SimulationSettings;
    SetRangeFromScene(*settings_);
    root->AppendChild(settings_);
    auto* cameras = new CameraGroup;
    root->AppendChild(cameras);
    cameras->AppendChild(new Camera);
    folder_ = new ParticleGroup;
    root->AppendChild(folder_);
    folder_->AppendChild(new ParticleGroupInstance);
    auto* controllers = new ControllerGroup;
    root->AppendChild(controllers);
    controllers->AppendChild(new Fountain);
    controllers->AppendChild(new Gravity);
    controllers->AppendChild(new Recycler);
    SetRoot(std::move(root));
    FinishLoading();
}

// Without a scene, or with a rate that gives no times, the group keeps its own range.
void ProjectDocument::SetRangeFromScene(SimulationSettings& settings) const {
    const SceneInfo* scene = LookupService<SceneInfo>(sceneEditor_.Lookup());
    if (scene == nullptr || !UsableRate(scene->framesPerSecond)) return;
    (void)settings.SetStart(scene->firstFrame / scene->framesPerSecond);
    (void)settings.SetStop(scene->lastFrame / scene->framesPerSecond);
}

// What every new or opened project ends with: the groups numbered, the Simulation at
// Start, every item at the document's time and the first camera selected.
void ProjectDocument::FinishLoading() {
    NumberParticleGroups();
    simulation_->SetTime(settings_->Start());
    lastMoveSimulated_ = false;
    Root()->BroadcastToTree(CurrentTime());
    PropertyGroup* cameras = Root()->FindGroupByType("CameraGroup");
    PropertyGroup* camera = cameras != nullptr ? cameras->FirstChildGroup() : nullptr;
    Select(camera != nullptr ? camera : Root());
}

// The numbers a file holds serve only to resolve its "PGroup" links while it is read.
void ProjectDocument::NumberParticleGroups() {
    uint32_t number = 0;
    for (PropertyGroup* child = folder_->FirstChildGroup(); child; child = child->NextSiblingGroup())
        if (auto* group = dynamic_cast<ParticleGroupInstance*>(child)) group->serialId = ++number;
}

// ---- Open ----

int32_t ProjectDocument::Open(const String& fileName) {
    TreeDocument::Open(fileName);
    Status().SetText(Formatted("Opening '%s'...", fileName).Text());
    FileRead opened = FileRead::CannotOpen;
    const int descriptor = OpenRegularFile(fileName.Text(), kMaxProjectFileSize, opened);
    std::FILE* file = descriptor >= 0 ? ::fdopen(descriptor, "rb") : nullptr;
    int32_t code = kStreamIoError;
    if (file == nullptr) {
        if (descriptor >= 0) ::close(descriptor);
        ShowError(Formatted("Unable to read project file - %s", fileName));
    } else {
        code = ReadProjectFile(file, fileName);
        std::fclose(file);
    }
    if (code == kStreamOk) FinishLoading();
    Status().SetText("");
    Status().SetRange(0, 0);
    return code;
}

int32_t ProjectDocument::ReadProjectFile(std::FILE* file, const String& fileName) {
    struct stat info {};
    if (::fstat(::fileno(file), &info) == 0) Status().SetRange(0, static_cast<uint32_t>(info.st_size));
    ProjectFileStream stream(file, StreamMode::kRead);
    int32_t code = stream.BeginChunk(kChunkKeyword, kVersion);
    if (code == kStreamOk) {
        CreateSimulation();
        std::unique_ptr<PropertyGroup> root;
        if (stream.Version() == 1) {
            Status().SetText(Formatted("Reading ZD1 project'%s'...", fileName).Text());
            root = ImportProjectV1(stream);
        } else if (stream.Version() == kVersion) {
            Status().SetText(Formatted("Reading ZD2 project'%s'...", fileName).Text());
            root = ReadProjectV2(stream);
        }
        SetRoot(std::move(root));
        if (!TakeReferences()) code = kProjectIncomplete;
    }
    (void)stream.CloseAllBlocks();
    (void)stream.Close();
    if (code != kStreamOk && code != kStreamVersionTooNew) {
        ShowError(Formatted("Unable to read project file - %s", fileName));
        Clear();
    }
    return code;
}

// Time control needs the settings and the folder: a tree without them is no project.
bool ProjectDocument::TakeReferences() {
    if (Root() == nullptr) return false;
    folder_ = dynamic_cast<ParticleGroup*>(Root()->FindGroupByType("ParticleGroup"));
    settings_ = dynamic_cast<SimulationSettings*>(Root()->FindGroupByType("Simulation"));
    if (folder_ == nullptr || settings_ == nullptr) return false;
    simulation_->layoutItems.ResolveAll();
    return true;
}

// Keywords before the first item of a known type are passed over with their lines and
// blocks; the root's block must close, or the file is cut short.
std::unique_ptr<PropertyGroup> ProjectDocument::ReadProjectV2(ProjectFileStream& stream) {
    String keyword;
    while (stream.NextKeyword(keyword) == kStreamOk) {
        if (!keyword.Equals("AddItem")) {
            (void)stream.SkipLine();
            continue;
        }
        String typeName;
        if (stream.ReadLine(typeName) != kStreamOk) return nullptr;
        std::unique_ptr<PropertyGroup> root = CreateNodeByTypeName(typeName);
        if (root == nullptr) continue;
        if (root->ReadGroupBlock(stream) != kStreamEndOfBlock) return nullptr;
        return root;
    }
    return nullptr;
}

// ---- Save ----

SaveResult ProjectDocument::SaveProject(const String& fileName) {
    if (::access(fileName.Text(), F_OK) == 0) {
        const String question =
            Formatted("A file already exists named '%s'.  Are you sure you wish to overwrite it?", fileName);
        if (ShowMessageBox("Warning", question.Text(), MessageBoxKind::Question) != 1) return SaveResult::Declined;
        if (::access(fileName.Text(), W_OK) != 0) {
            ShowError(Formatted("File '%s' is read-only.  Can not save.", fileName));
            return SaveResult::ReadOnly;
        }
    }
    Status().SetText("Saving Project...");
    const SaveResult result = WriteProjectFile(fileName);
    if (result == SaveResult::Saved) {
        TreeDocument::Save(fileName);
        Status().SetText("Saving Project...done");
    } else if (result != SaveResult::ReadOnly) {
        ShowError(Formatted("Unable to save project file - %s", fileName));
        Status().SetText("");
    }
    return result;
}

// The old file stays until the new one is whole on the disk: a full disk or a failed
// rename leaves it as it was.
SaveResult ProjectDocument::WriteProjectFile(const String& fileName) {
    std::string temporary;
    std::FILE* file = files_.CreateTemporary(fileName.Text(), temporary);
    if (file == nullptr) {
        if (!IsPermissionFault(errno)) return SaveResult::CannotCreate;
        ShowError(Formatted("File '%s' is read-only.  Can not save.", fileName));
        return SaveResult::ReadOnly;
    }
    ProjectFileStream stream(file, StreamMode::kWrite);
    int code = stream.BeginChunk(kChunkKeyword, kVersion);
    if (code == kStreamOk && Root() != nullptr) code = Root()->WriteProjectTree(stream);
    const int closed = stream.Close();
    bool written = code == kStreamOk && closed == kStreamOk && ::fsync(::fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
    if (!written || files_.Rename(temporary.c_str(), fileName.Text()) != 0) {
        (void)files_.Remove(temporary.c_str());
        return written ? SaveResult::CannotReplace : SaveResult::WriteFailed;
    }
    return SaveResult::Saved;
}

// ---- Host, cameras, selection ----

void ProjectDocument::RefreshFromHost(GlobalLookup lookup) {
    sceneEditor_.SetLookup(lookup);
    if (simulation_ != nullptr) {
        GiveHostServices();
        simulation_->layoutItems.RefreshNames();
    }
    if (Root() != nullptr) Root()->BroadcastToTree(CurrentTime());
}

void ProjectDocument::SelectCamera(int32_t n) {
    PropertyGroup* cameras = Root() != nullptr ? Root()->FindGroupByType("CameraGroup") : nullptr;
    PropertyGroup* camera = cameras != nullptr ? cameras->FirstChildGroup() : nullptr;
    for (int32_t i = 1; i < n && camera != nullptr; ++i) camera = camera->NextSiblingGroup();
    if (n >= 1 && camera != nullptr) SetActiveItem(camera);
}

uint32_t ProjectDocument::UpdateSelectedItems() {
    uint32_t mask = 0;
    for (PropertyGroup* item = NextSelected(SelectionWalk::Restart); item; item = NextSelected(SelectionWalk::Continue))
        mask |= item->Update(CurrentTime(), 0);
    if (ActiveItem() != nullptr) mask |= ActiveItem()->Update(CurrentTime(), 0);
    return mask;
}
