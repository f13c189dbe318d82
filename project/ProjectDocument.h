#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "document/TreeDocument.h"
#include "engine/Simulation.h"
#include "foundation/String.h"
#include "platform/GlobalLookup.h"
#include "scene/SceneEditor.h"

class FileOperations;
class ParticleGroup;
class ProjectFileStream;
class SimulationSettings;

// What became of saving a project. Every result but Saved leaves a file already there as it
// was.
enum class SaveResult : int32_t {
    Saved = 0,
    Declined = 1,       // the user would not overwrite the file
    ReadOnly = 2,       // the file or its folder may not be written
    CannotCreate = 3,   // no temporary file could be made beside it
    WriteFailed = 4,    // a write, the flush or the close failed (a full disk)
    CannotReplace = 5,  // the written file could not be put in place of the old one
};

// Open's result beyond the stream's header codes: the file was read but holds no project
// that can be run (no root, no "Simulation" group, no "ParticleGroup" folder, or a version
// of neither format). The document is left cleared.
inline constexpr int32_t kProjectIncomplete = -10;
// New's result when the default project file is not readable.
inline constexpr int32_t kDefaultNotReadable = -9;

// The one document of the module: the project tree, the Simulation that animates its
// particle groups and the model of the host's scene file. It makes, clears, opens and saves
// projects and moves them in time (ProjectDocumentTime.cpp).
//
// While the Simulation exists it is published as the current one (CurrentSimulation), with
// its Layout item registry (CurrentLayoutItemRegistry); items register with them while they
// are made. Only one ProjectDocument may have a project at a time.
class ProjectDocument : public TreeDocument {
public:
    // files: through which Save writes; it must outlive the document. Installs the
    // project's type factory for the tree reader.
    explicit ProjectDocument(FileOperations& files);
    ProjectDocument();
    ~ProjectDocument() override;

    // The default project file when it is readable and opens, else the built-in project.
    // 0 when the default file was used, else the code of the failed attempt. The document
    // has no file name afterwards.
    int32_t New() override;
    // Deletes the tree, then the Simulation.
    void Clear() override;
    // Clears, then reads a project file of version 2 or imports one of version 1. The
    // stream's header code (0, kStreamVersionTooNew, ...) or kProjectIncomplete; on any
    // failure but a newer version a message names the file, and the document is left
    // cleared for the caller to make a new project.
    int32_t Open(const String& fileName) override;
    // SaveProject's result as a number.
    int32_t Save(const String& fileName) override { return static_cast<int32_t>(SaveProject(fileName)); }
    // Asks before overwriting a file; writes a temporary file beside it and renames it over
    // the old one only when every write reached the disk.
    [[nodiscard]] SaveResult SaveProject(const String& fileName);
    // Update (current time, row 0) on every selected item, then on the active item.
    uint32_t UpdateSelectedItems() override;

    // Keeps the lookup, and re-reads the host's frame rate and the names of the Layout items.
    void RefreshFromHost(GlobalLookup lookup);
    // The n-th camera (from 1) of the "Cameras" folder becomes the active item; nothing when
    // there is no such camera. The selection stays.
    void SelectCamera(int32_t n);

    // Time control (ProjectDocumentTime.cpp). SetTime: 1 when the project moved to the
    // time (seconds) kept to the Simulation settings' range, 0 when busy, already there, not
    // finite or without a project.
    bool SetTime(double time) override;
    bool StepForward();
    bool StepBackward();
    // The Simulation settings' Record flag; nothing without settings.
    void SetRecordMode(int16_t record);

    // The current Simulation, or null.
    Simulation* World() const { return simulation_.get(); }
    SimulationSettings* Settings() const { return settings_; }
    ParticleGroup* GroupFolder() const { return folder_; }
    SceneEditor& Scene() { return sceneEditor_; }

    // When set, groups marked Simulate are simulated; when clear, every group plays back.
    int16_t simulate = 1;
    // The project New opens when it is readable, looked up in the current folder.
    String defaultFileName{"ZDDefault.prj"};

private:
    void CreateSimulation();
    void GiveHostServices();
    void DestroySimulation();
    void BuildDefaultProject();
    void SetRangeFromScene(SimulationSettings& settings) const;
    int32_t ReadProjectFile(std::FILE* file, const String& fileName);
    std::unique_ptr<PropertyGroup> ReadProjectV2(ProjectFileStream& stream);
    bool TakeReferences();
    void FinishLoading();
    void NumberParticleGroups();
    SaveResult WriteProjectFile(const String& fileName);

    // Version 1 (ProjectDocumentImport.cpp).
    std::unique_ptr<PropertyGroup> ImportProjectV1(ProjectFileStream& stream);

    // Time control.
    bool Simulating() const;
    std::vector<int16_t> SimulateFlags() const;
    enum class GroupsRead { All, Unsimulated };
    void Restart(int64_t start, bool record);
    void StepTo(int64_t target, int64_t start, bool record);
    // Frame index (frame - Start frame) into the groups of the folder, in tree order.
    void ReadGroups(int64_t index, int64_t start, GroupsRead which);
    void WriteSimulatedGroups(int64_t index);

    FileOperations& files_;
    ParticleGroup* folder_ = nullptr;
    SimulationSettings* settings_ = nullptr;
    SceneEditor sceneEditor_;
    std::unique_ptr<Simulation> simulation_;
    // How the Simulation last moved: a step forward from a playback or with other simulate
    // flags must restart, since what the groups and the actions' clocks hold is mixed.
    bool lastMoveSimulated_ = false;
    std::vector<int16_t> lastSimulateFlags_;  // the document's, then each group's
};
