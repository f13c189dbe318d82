#pragma once

#include <cstdint>
#include <memory>

#include "engine/ParticleBuffer.h"
#include "project/ParticleFrameReader.h"
#include "project/ParticleFrameRecorder.h"
#include "project/ProjectItem.h"
#include "view3d/ParticleDrawer.h"

// The rows of the group's sheet, which its Update is told of.
namespace ParticleGroupRow {
inline constexpr int32_t Name = 1, EffectFileBase = 2, Stats = 3, Count = 4, Type = 5, Shape = 6, ShowTails = 7,
                         ShowStrands = 8, Orientation = 9, LockOut = 10, Simulate = 11, ShowIndex = 12;
}

class EffectFile;
class EffectFileRegistry;
class GeometryCache;
class Simulation;

// One particle group of the project: the particles that emitters fill and controllers act
// on, how the 3D view shows them, and the effect file "<base name>.zdm" they are recorded
// into and played back from. The file is shared through the companion's registry of open
// effect files ("ZDPlayLists"), so each group keeps a base name that leads to a file of its
// own among its siblings.
//
// The group attaches its file only once it has a parent and a final base name (at its first
// ApplySettings in the tree), so that a group being made never opens another group's file.
// While a Simulation is current at construction the group is one of its groups, linked to
// every action, until it is destroyed; that Simulation must outlive it.
class ParticleGroupInstance : public ProjectItem, public ParticleBuffer {
public:
    // Base name "PGROUP", 1000 particles, no file.
    ParticleGroupInstance();
    // Clone: the display options, lock-out flag and requested count of the other, named
    // "<name> (copy)", with its own empty records and no file; no parent.
    ParticleGroupInstance(const ParticleGroupInstance& other);
    ~ParticleGroupInstance() override;

    const char* TypeName() const override { return "ParticleGroupInstance"; }
    // ApplySettings, and ChangeFlag::View3D for an edit of a row that changes what the view
    // shows.
    uint32_t Update(double time, int32_t rowId) override;
    // 'E' or 'e' creates the effect object; the rest as ProjectItem.
    bool HandleKey(int32_t key, TreeDocument& listener) override;
    // 2 creates the effect object, 3 erases the recorded frames and posts MsgItemChanged;
    // 0 and 1 as ProjectItem.
    bool HandleMenu(int32_t index, TreeDocument& listener) override;
    // Adds the drawer, with the view options' point and line size.
    int32_t Draw(ViewContext& context) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;

    // Brings the drawer, the file (attached, lock bit, particle count) and the buffer's count
    // in line with the settings. ChangeFlag::Tree.
    uint32_t ApplySettings();
    // Plays frame `frame` back into the records; `frameTime` is that frame's time, seconds.
    // kEffectOk, or kEffectRefused without a file or a free accessor.
    [[nodiscard]] int ReadFrame(uint32_t frame, double frameTime, double framesPerSecond);
    // Records the particles as frame `frame`, reached at `time` seconds. kEffectOk, or
    // kEffectRefused without a file or with a locked one, or the recorder's failure.
    [[nodiscard]] int WriteFrame(uint32_t frame, double time);
    // Drops every recorded frame of an unlocked file; the status tells what happened.
    void EraseFrames();
    // The effect object of the group's Type, reported in the report dialog:
    // kObjectWriteOk or kObjectWriteFailed.
    int CreateEffectObject();

    std::unique_ptr<ProjectItem> Clone() const override;
    // Clone appended to the parent with a base name of its own, attached; null without a parent.
    ProjectItem* Duplicate() override;
    void AttachToSimulation(Simulation& simulation);
    void DetachFromSimulation(Simulation& simulation);
    // Appends "_" to the base name until no sibling group's file resolves to the same path;
    // true when the name changed. Nothing without a parent.
    bool MakeUniqueName();
    // Takes the polygons and face normals of every source file, in order, into the drawer.
    void ReloadSourceGeometry();

    // The attached file, or null. Do not keep it past the next ApplySettings.
    EffectFile* AttachedFile() const { return file_.file; }
    // "<base name>.zdm" made absolute against the content folder; empty when it cannot be.
    String EffectFilePath() const;
    // The largest particle count one recorded frame of which fits an effect file.
    static uint32_t MaxParticleCount();

    uint32_t requestedCount = 1000;  // "Count": applied by ApplySettings
    ParticleDrawer drawer;
    int16_t showTails = 1;
    int16_t showStrands = 1;
    int16_t showParticleIndeces = 0;
    int32_t orientation = 2;  // a ParticleOrientation
    int32_t headShape = 4;    // a ParticleDrawType: the drawer's at the next ApplySettings
    int16_t lockOut = 0;  // mirrors the file's lock bit ("Lock-out Changes")
    String stats;         // "<frames> frames; <particles> particles", or "(no access)"

    static constexpr int32_t kCreateEffectObjectCommand = 2;
    static constexpr int32_t kEraseFramesCommand = 3;

private:
    // A reference on a file of the registry, given back when replaced or destroyed.
    struct FileReference {
        FileReference() = default;
        FileReference(const FileReference&) = delete;
        FileReference& operator=(const FileReference&) = delete;
        ~FileReference() { Reset(); }
        void Reset();
        EffectFileRegistry* registry = nullptr;
        EffectFile* file = nullptr;
    };

    void InitBuffersAndMenu();
    void ApplyDrawOptions();
    void AttachFile();
    void PrepareAttachedFile();
    void ApplyCount();
    void UpdateStats();
    [[nodiscard]] bool ResizeFile(uint32_t count);
    [[nodiscard]] bool RebuildFile();
    void ReleaseSourceGeometry();
    void AddSourceGeometry(const char* fileName);
    int WriteSources(ProjectFileStream& stream) const;
    void ReadSources(ProjectFileStream& stream);

    FileReference file_;
    Simulation* simulation_ = nullptr;
    GeometryCache* shapeCache_ = nullptr;  // where the drawer's shapes came from
    ParticleFrameRecorder recorder_;
    ParticleFrameReader reader_;
};
