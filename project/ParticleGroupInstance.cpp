/*
 * Keeps a particle group's settings, its particle buffer, its drawer and its shared effect file in
 * step. ApplySettings is the hub: construction, duplication and edits of the sheet all run through
 * it, and it drops a file the base name no longer leads to, attaches the right one, and then
 * settles the count between request, file and memory. Recording and playback need the file
 * attached that way and hand it to the recorder and reader members. Source shapes are borrowed
 * from the geometry cache of the current Simulation and have to be given back to it.
 */
#include "project/ParticleGroupInstance.h"

#include <algorithm>

#include "document/ChangeFlags.h"
#include "document/StatusInfo.h"
#include "document/TreeDocument.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "formats/EffectFileRegistry.h"
#include "formats/ProjectPaths.h"
#include "platform/GlobalLookup.h"
#include "platform/PlayLists.h"
#include "project/EffectObject.h"
#include "project/SettingsGroups.h"
#include "ui/Message.h"
#include "ui/MessageNode.h"
#include "ui/ToolkitServices.h"

namespace {

constexpr const char* kDefaultBaseName = "PGROUP";

void SetStatus(const char* text) {
    if (StatusInfo* status = CurrentStatus()) status->SetText(text);
}

// The document's status follows a rebuild of the file, for the rebuild only.
class StatusProgress final : public RebuildProgress {
public:
    void Start(uint32_t frames) override {
        SetStatus("Making modifications to Effect File (ZDM)...");
        if (StatusInfo* status = CurrentStatus()) status->SetRange(0, frames);
    }
    void Step(uint32_t frame) override {
        if (StatusInfo* status = CurrentStatus()) status->SetPosition(frame);
    }
    void End() override {
        SetStatus(nullptr);
        if (StatusInfo* status = CurrentStatus()) status->SetRange(0, 0);
    }
};

// Null when no play lists are registered with the lookup; AttachFile then leaves the group without
// a file, and the group still works as a buffer.
EffectFileRegistry* CompanionRegistry() {
    const PlayLists* lists = LookupService<PlayLists>(ToolkitServices::Lookup());
    return lists != nullptr ? lists->effectFiles : nullptr;
}

// The bytes of one recorded frame of n particles: the frame's head, then every channel's
// chunk head, data and pad byte.
constexpr uint64_t FrameBytes(uint64_t n) {
    uint64_t bytes = sizeof(EffectFrameHead);
    for (const EffectChannel& channel : ParticleFrameRecorder::kChannels) {
        const uint64_t data = channel.bytesPerParticle * n;
        // The pad byte keeps each chunk's length even. Of the eight channels just the flags, at 1
        // byte per particle, can have odd data: 1001 particles take 8 + 1001 + 1 bytes there.
        bytes += 8 + data + (data & 1);
    }
    return bytes;
}

// Solves FrameBytes for n without a search: the file head, the fixed heads of a frame and one
// possible pad byte per channel come off the size limit, and the rest is divided by the 57 bytes a
// particle takes over all channels. Rounding down keeps the result within the limit.
constexpr uint32_t ComputeMaxParticleCount() {
    uint64_t perParticle = 0;
    for (const EffectChannel& channel : ParticleFrameRecorder::kChannels) perParticle += channel.bytesPerParticle;
    const uint64_t room = kMaxEffectFileSize - sizeof(EffectFileHead) - FrameBytes(0) - ParticleFrameRecorder::kChannels.size();
    return static_cast<uint32_t>(room / perParticle);
}

// 1000 particles take 57 * 1000 = 57000 bytes of data and 8 * 8 = 64 of chunk heads; 1000 is even,
// so there are no pad bytes, and the remaining 24 are the frame head. A change to the channel
// table or to that head stops the build here.
static_assert(FrameBytes(1000) == 57088);
static_assert(sizeof(EffectFileHead) + FrameBytes(ComputeMaxParticleCount()) <= kMaxEffectFileSize);

}  // namespace

void ParticleGroupInstance::FileReference::Reset() {
    // The registry is told the file by its name, which is read from the file itself, so the
    // release has to come before the pointers are cleared. Clearing them makes a second Reset do
    // nothing.
    if (file != nullptr && registry != nullptr) (void)registry->Release(file->FileName().Text());
    file = nullptr;
    registry = nullptr;
}

uint32_t ParticleGroupInstance::MaxParticleCount() { return ComputeMaxParticleCount(); }

ParticleGroupInstance::ParticleGroupInstance() {
    name = kDefaultBaseName;
    SetName(name);
    InitBuffersAndMenu();
}

// The drawer, the file reference, the Simulation and the shape cache are left out of the list on
// purpose of ownership: each group gives back its own shapes and file, so a copy has to acquire
// its own. The copied lockOut holds until a file is attached, whose lock bit then replaces it.
ParticleGroupInstance::ParticleGroupInstance(const ParticleGroupInstance& other)
    : ProjectItem(other),
      ParticleBuffer(other),
      requestedCount(other.requestedCount),
      showTails(other.showTails),
      showStrands(other.showStrands),
      showParticleIndeces(other.showParticleIndeces),
      orientation(other.orientation),
      headShape(other.headShape),
      lockOut(other.lockOut) {
    InitBuffersAndMenu();
    ReloadSourceGeometry();
}

// The file goes back through the destructor of file_, but the drawer holds plain pointers to its
// shapes, so they are returned by hand. The cache they came from is part of the Simulation, which
// therefore has to exist still.
ParticleGroupInstance::~ParticleGroupInstance() {
    if (simulation_ != nullptr) DetachFromSimulation(*simulation_);
    ReleaseSourceGeometry();
}

void ParticleGroupInstance::InitBuffersAndMenu() {
    (void)Resize(std::min(requestedCount, MaxParticleCount()));
    // The drawer points back at this very object, so a drawer copied from another group would draw
    // that group's particles.
    drawer.particles = this;
    // These two land behind the entries 0 and 1 that ProjectItem handles, and their order has to
    // match kCreateEffectObjectCommand and kEraseFramesCommand.
    AddCommand("Create Effect Object", nullptr);
    AddCommand("Erase ZDM Frames", nullptr);
    if (Simulation* simulation = CurrentSimulation()) AttachToSimulation(*simulation);
    // There is no parent yet, so this sets the drawer and the stats text but attaches no file.
    ApplySettings();
}

std::unique_ptr<ProjectItem> ParticleGroupInstance::Clone() const {
    return std::make_unique<ParticleGroupInstance>(*this);
}

ProjectItem* ParticleGroupInstance::Duplicate() {
    // The cast relies on Clone, which makes a ParticleGroupInstance.
    auto* copy = static_cast<ParticleGroupInstance*>(ProjectItem::Duplicate());
    if (copy == nullptr) return nullptr;
    // The copy needs its own base name before ApplySettings, or it could attach the file of a
    // sibling and record into it.
    copy->MakeUniqueName();
    copy->ApplySettings();
    return copy;
}

void ParticleGroupInstance::AttachToSimulation(Simulation& simulation) {
    simulation.AddGroup(*this);
    OrderedList<ParticleAction>& actions = simulation.Actions();
    // Actions that exist already are linked here. The list keeps the position of the walk itself,
    // so LinkGroup must not start another walk over it.
    for (ParticleAction* action = actions.First(); action != nullptr; action = actions.Next()) action->LinkGroup(*this);
    simulation_ = &simulation;
}

void ParticleGroupInstance::DetachFromSimulation(Simulation& simulation) {
    simulation.RemoveGroup(*this);
    OrderedList<ParticleAction>& actions = simulation.Actions();
    for (ParticleAction* action = actions.First(); action != nullptr; action = actions.Next()) action->UnlinkGroup(*this);
    // Detaching from some other Simulation leaves the pointer alone, so the destructor still
    // detaches from the one the group belongs to.
    if (simulation_ == &simulation) simulation_ = nullptr;
}

// ---- Names and files ----

String ParticleGroupInstance::EffectFilePath() const {
    String path = name + ".zdm";
    if (name.IsEmpty() || !MakeAbsolutePath(path, ToolkitServices::ContentFolder())) return {};
    return path;
}

// Paths are compared as the registry tells files apart: exactly, once resolved, so that
// "PGROUP" and "<content>/PGROUP" clash and "pgroup" and "PGROUP" do not.
bool ParticleGroupInstance::MakeUniqueName() {
    const PropertyGroup* parent = ParentGroup();
    if (parent == nullptr) return false;
    bool renamed = false;
    // Each rename starts the scan of the siblings afresh, because the longer name may clash with
    // one already passed. With siblings PGROUP and PGROUP_, a new PGROUP becomes PGROUP_ at the
    // first and PGROUP__ at the second, and the third scan finds no clash.
    for (bool clash = true; clash;) {
        clash = false;
        // A name that leads to no file (empty, or too long a path) clashes with nothing.
        const String path = EffectFilePath();
        if (path.IsEmpty()) break;
        for (PropertyGroup* sibling = parent->FirstChildGroup(); sibling != nullptr; sibling = sibling->NextSiblingGroup()) {
            const auto* group = dynamic_cast<const ParticleGroupInstance*>(sibling);
            if (group == nullptr || group == this || group->EffectFilePath() != path) continue;
            name = name + "_";
            clash = renamed = true;
            break;
        }
    }
    return renamed;
}

// ---- Settings ----

// Every row but the name and the stats changes what the 3D view shows of the group.
uint32_t ParticleGroupInstance::Update(double /*time*/, int32_t rowId) {
    // Row 0 stands for a field without a row, as RowOfField returns it, and asks for no redraw.
    const bool redraw = rowId != 0 && rowId != ParticleGroupRow::Name && rowId != ParticleGroupRow::Stats;
    return ApplySettings() | (redraw ? ChangeFlag::View3D : 0);
}

// The order matters. The lock setting goes to the file held so far, before the path check may let
// go of it; a newly attached file sets lockOut from its own bit instead. The count comes after
// attaching because the file can overrule it, and the stats come last because they report the
// outcome. A group without a file tries to attach one at each call.
uint32_t ParticleGroupInstance::ApplySettings() {
    ApplyDrawOptions();
    if (file_.file != nullptr) {
        if ((lockOut != 0) != file_.file->IsLocked())
            (void)file_.file->SetLocked(lockOut != 0 ? LockState::kLocked : LockState::kUnlocked);
        if (EffectFilePath() != file_.file->FileName()) file_.Reset();
    }
    if (file_.file == nullptr) AttachFile();
    ApplyCount();
    UpdateStats();
    return ChangeFlag::Tree;
}

void ParticleGroupInstance::UpdateStats() {
    if (file_.file == nullptr) {
        stats = "(no access)";
        return;
    }
    stats.Format("%lu frames; %lu particles", static_cast<unsigned long>(file_.file->FrameCount()),
                 static_cast<unsigned long>(file_.file->ParticleCount()));
}

void ParticleGroupInstance::ApplyDrawOptions() {
    // Just the bits set below are cleared, so the point size that Draw keeps in the same word
    // survives.
    uint32_t options = drawer.options & ~(kShowTails | kShowStrands | kOrientationMask | kShowIndex);
    if (showTails != 0) options |= kShowTails;
    if (showStrands != 0) options |= kShowStrands;
    if (showParticleIndeces != 0) options |= kShowIndex;
    // The mask keeps an orientation beyond the field's width from spilling into neighbouring
    // option bits.
    options |= (static_cast<uint32_t>(orientation) << kOrientationShift) & kOrientationMask;
    drawer.options = options;
    drawer.drawType = static_cast<ParticleDrawType>(headShape);
}

// Only a group in the tree has its final base name; until then it would open the file of
// whichever group holds "PGROUP" now.
void ParticleGroupInstance::AttachFile() {
    EffectFileRegistry* registry = CompanionRegistry();
    if (registry == nullptr || ParentGroup() == nullptr) return;
    const String path = EffectFilePath();
    if (path.IsEmpty()) return;
    EffectFile* file = registry->Open(path.Text());
    if (file == nullptr) return;
    // The reference is filled in once Open has succeeded, so Reset gives back nothing that was not
    // obtained. PrepareAttachedFile reads file_ and has to follow.
    file_.registry = registry;
    file_.file = file;
    PrepareAttachedFile();
}

// An existing, recorded or locked file wins over the requested count.
void ParticleGroupInstance::PrepareAttachedFile() {
    EffectFile& file = *file_.file;
    // The file's bit overrules the setting. A locked file keeps its channels and count: one of 250
    // particles turns a request for 1000 into 250, and ApplyCount then shrinks the buffer to
    // match.
    lockOut = file.IsLocked() ? 1 : 0;
    if (lockOut != 0) {
        requestedCount = file.ParticleCount();
        return;
    }
    // The channels take effect at the file's next rebuild, which ResizeFile runs below, even when
    // the count stays as it is.
    ParticleFrameRecorder::DefineChannels(file);
    if (file.FrameCount() > 0) requestedCount = file.ParticleCount();
    else requestedCount = std::min(requestedCount, MaxParticleCount());
    if (!ResizeFile(requestedCount)) requestedCount = file.ParticleCount();
}

// Settles three counts: the request, the file's and the buffer's. The file is changed first, as it
// may refuse; the request then falls back to the file's count. That can equal the buffer's count
// again, hence the second comparison before the records are reallocated.
void ParticleGroupInstance::ApplyCount() {
    EffectFile* file = file_.file;
    if (file != nullptr && file->IsLocked()) requestedCount = file->ParticleCount();
    requestedCount = std::min(requestedCount, MaxParticleCount());
    if (requestedCount == Count()) return;
    if (file != nullptr && !file->IsLocked() && !ResizeFile(requestedCount))
        requestedCount = std::min(file->ParticleCount(), MaxParticleCount());
    if (requestedCount == Count()) return;
    const uint32_t previous = Count();
    if (Resize(requestedCount)) return;
    String text;
    text.Format("Not enough memory for %lu particles.", static_cast<unsigned long>(requestedCount));
    SetStatus(text.Text());
    (void)Resize(previous);
    // Read back from the buffer rather than set to the previous count, since the second Resize may
    // fall short as well.
    requestedCount = Count();
}

// The file keeps the count it has when it cannot be rebuilt for the new one.
bool ParticleGroupInstance::ResizeFile(uint32_t count) {
    EffectFile& file = *file_.file;
    // Taken before the new count is set, as it could not be recovered from the file afterwards.
    const uint32_t previous = file.ParticleCount();
    (void)file.SetParticleCount(count);
    if (RebuildFile()) return true;
    (void)file.SetParticleCount(previous);
    return false;
}

bool ParticleGroupInstance::RebuildFile() {
    StatusProgress progress;
    if (file_.file->Rebuild(&progress)) return true;
    const String text = String("Unable to modify the Effect File (ZDM) '") + file_.file->FileName() + "'.";
    SetStatus(text.Text());
    return false;
}

// ---- Frames ----

int ParticleGroupInstance::ReadFrame(uint32_t frame, double frameTime, double framesPerSecond) {
    if (file_.file == nullptr) return kEffectRefused;
    String text;
    text.Format("Reading %s (frame %d)...", name.Text(), static_cast<int>(frame));
    SetStatus(text.Text());
    return reader_.ReadFrame(*file_.file, frame, *this, frameTime, framesPerSecond);
}

int ParticleGroupInstance::WriteFrame(uint32_t frame, double time) {
    if (file_.file == nullptr || file_.file->IsLocked()) return kEffectRefused;
    // The status is left alone when there is nothing to record, but the recorder is still called:
    // it answers kEffectOk for that case.
    if (Count() > 0 && file_.file->ParticleCount() > 0) {
        String text;
        text.Format("Writing %s (frame %d)...", name.Text(), static_cast<int>(frame));
        SetStatus(text.Text());
    }
    return recorder_.WriteFrame(*file_.file, frame, *this, time);
}

void ParticleGroupInstance::EraseFrames() {
    if (file_.file == nullptr) {
        SetStatus("Effect file data not in use.  No changes made.");
        return;
    }
    SetStatus((String("Erasing frames within '") + name + "'...").Text());
    if (file_.file->IsLocked()) {
        SetStatus("Effect file data is locked.  No changes made.");
        return;
    }
    if (file_.file->SetFrameCount(0)) {
        // Returning at once leaves the failure message of RebuildFile in the status instead of
        // covering it with the closing text.
        if (!RebuildFile()) return;
        SetStatus("Frames erased.");
    }
    SetStatus("Erasing Frames done.");
    UpdateStats();
}

// The leading :: is needed to reach the free function; without it the name finds this member,
// which takes no arguments.
int ParticleGroupInstance::CreateEffectObject() { return ::CreateEffectObject(*this, Name()); }

// ---- Commands and drawing ----

bool ParticleGroupInstance::HandleKey(int32_t key, TreeDocument& listener) {
    if (key == 'E' || key == 'e') return HandleMenu(kCreateEffectObjectCommand, listener);
    return ProjectItem::HandleKey(key, listener);
}

bool ParticleGroupInstance::HandleMenu(int32_t index, TreeDocument& listener) {
    switch (index) {
        case kCreateEffectObjectCommand:
            (void)CreateEffectObject();
            return true;
        case kEraseFramesCommand:
            EraseFrames();
            // Posted whatever EraseFrames came to, since it returns no result.
            MessageNode::Post(&listener, {MsgItemChanged, PointerArg(this), 0});
            return true;
        default:
            // Indexes other than the clone and delete entries are turned down here without asking
            // ProjectItem.
            return index == kCloneCommand || index == kDeleteCommand ? ProjectItem::HandleMenu(index, listener) : false;
    }
}

// The drawer's size bits hold 1 to 7 pixels (0 would keep whatever size GL has), so a
// larger size draws at 7 rather than wrapping round.
int32_t ParticleGroupInstance::Draw(ViewContext& context) {
    if (context.drawables == nullptr) return 0;
    if (context.options != nullptr) {
        const uint32_t size = std::clamp<uint32_t>(context.options->PointLineSize, 1, 7);
        drawer.options = (drawer.options & ~kSizeMask) | size << kSizeShift;
    }
    // The list receives a pointer to the member, so the group has to stay alive while the list is
    // being drawn.
    context.drawables->Append(&drawer);
    return 1;
}

// ---- Source geometry ----

void ParticleGroupInstance::ReloadSourceGeometry() {
    SetStatus("Reading particle geometry...");
    // Without this the new shapes would be added behind the old ones.
    ReleaseSourceGeometry();
    for (const String& file : sourceFiles) AddSourceGeometry(file.Text());
    SetStatus("Reading particle geometry...done");
}

void ParticleGroupInstance::AddSourceGeometry(const char* fileName) {
    Simulation* simulation = CurrentSimulation();
    if (simulation == nullptr) return;
    // Remembered so that the shapes can be given back later, when this Simulation may no longer be
    // the current one. Without a current Simulation the file adds no shape.
    shapeCache_ = &simulation->geometryCache;
    drawer.shapes.push_back({shapeCache_->GetPolygons(fileName), shapeCache_->GetFaceNormals(fileName)});
}

// Shapes are added after shapeCache_ is set, so the pointer is not null whenever the loop has
// something to release. The casts are needed because the drawer keeps const pointers. Emptying the
// list makes a repeated call, as from the destructor after a reload, give nothing back twice.
void ParticleGroupInstance::ReleaseSourceGeometry() {
    for (const ParticleShape& shape : drawer.shapes) {
        shapeCache_->ReleasePolygons(const_cast<PolygonSet*>(shape.polygons));
        shapeCache_->ReleaseFaceNormals(const_cast<VectorSet*>(shape.faceNormals));
    }
    drawer.shapes.clear();
}
