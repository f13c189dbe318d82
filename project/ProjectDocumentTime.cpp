// The project document's moves in time: simulating frame by frame from where the
// Simulation stands, recording what it reaches, or playing every group back.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "document/ChangeFlags.h"
#include "project/AbortFlag.h"
#include "project/DocumentIdle.h"
#include "project/ParticleGroup.h"
#include "project/ParticleGroupInstance.h"
#include "project/ProjectDocument.h"
#include "project/SettingsGroups.h"

namespace {

// Times equal within this are the same time.
constexpr double kTimeTolerance = 1e-10;

// Seconds to a frame, rounded half away from zero; held to what 32 bits count, so that a
// huge time gives the last frame rather than an undefined conversion.
int64_t FrameOf(double seconds, double framesPerSecond) {
    const double x = seconds * framesPerSecond;
    const double rounded = x >= 0.0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
    constexpr double kLargest = std::numeric_limits<int32_t>::max();
    return static_cast<int64_t>(std::clamp(rounded, -kLargest, kLargest));
}

// The frame a move ends at, kept to start..stop by the Loop and Record rules, and whether
// a looping recording ran past the end (which then records once, up to stop).
struct RangedTarget {
    int64_t frame;
    bool endsRecording;
};

RangedTarget KeepInRange(int64_t target, int64_t start, int64_t stop, const SimulationSettings& settings) {
    const bool loop = settings.Loop != 0;
    const bool record = settings.Record != 0;
    if (target > stop) return {loop && !record ? start : stop, loop && record};
    if (target < start) return {loop && !record ? stop : start, false};
    return {target, false};
}

ParticleGroupInstance* GroupOf(PropertyGroup* node) { return dynamic_cast<ParticleGroupInstance*>(node); }

}  // namespace

bool ProjectDocument::SetTime(double time) {
    if (!DocumentIdle() || simulation_ == nullptr || settings_ == nullptr || folder_ == nullptr) return false;
    if (!std::isfinite(time)) return false;
    const double fps = simulation_->FramesPerSecond();
    const int64_t start = FrameOf(settings_->Start(), fps);
    const int64_t stop = std::max(start, FrameOf(settings_->Stop(), fps));
    const RangedTarget target = KeepInRange(FrameOf(time, fps), start, stop, *settings_);
    const double targetTime = static_cast<double>(target.frame) / fps;
    if (targetTime != 0.0 && std::abs(targetTime - CurrentTime()) <= kTimeTolerance) return false;

    // Items moved by the broadcast below leave their actions where the steps put them.
    std::optional<TimeChangeScope> busy;
    double reached = targetTime;
    if (Simulating()) {
        busy.emplace();
        const bool record = settings_->Record != 0;
        const bool mixed = !lastMoveSimulated_ || SimulateFlags() != lastSimulateFlags_;
        if (mixed || target.frame == start || targetTime < simulation_->Time() - kTimeTolerance) Restart(start, record);
        StepTo(target.frame, start, record);
        reached = simulation_->Time();
        lastMoveSimulated_ = true;
        lastSimulateFlags_ = SimulateFlags();
    } else {
        ReadGroups(target.frame - start, start, GroupsRead::All);
        lastMoveSimulated_ = false;
    }
    if (target.endsRecording) settings_->Record = 0;
    TreeDocument::SetTime(reached);
    if (Root() != nullptr)
        NotifyViews(nullptr, Root()->BroadcastToTree(reached) | ChangeFlag::Time | ChangeFlag::Progress);
    return true;
}

bool ProjectDocument::StepForward() {
    if (simulation_ == nullptr) return false;
    const double fps = simulation_->FramesPerSecond();
    return SetTime(static_cast<double>(FrameOf(CurrentTime(), fps) + 1) / fps);
}

bool ProjectDocument::StepBackward() {
    if (simulation_ == nullptr) return false;
    const double fps = simulation_->FramesPerSecond();
    return SetTime(static_cast<double>(FrameOf(CurrentTime(), fps) - 1) / fps);
}

void ProjectDocument::SetRecordMode(int16_t record) {
    if (settings_ != nullptr) settings_->Record = record;
}

// ---- Simulating ----

bool ProjectDocument::Simulating() const {
    if (simulate == 0) return false;
    PointerList<ParticleBuffer>& groups = simulation_->Groups();
    for (ParticleBuffer* group = groups.First(); group != nullptr; group = groups.Next())
        if (group->simulate != 0) return true;
    return false;
}

std::vector<int16_t> ProjectDocument::SimulateFlags() const {
    std::vector<int16_t> flags{simulate};
    for (PropertyGroup* child = folder_->FirstChildGroup(); child; child = child->NextSiblingGroup())
        if (ParticleGroupInstance* group = GroupOf(child)) flags.push_back(group->simulate);
    return flags;
}

// Back to Start: the groups that play back hold the first frame, the rest start empty.
void ProjectDocument::Restart(int64_t start, bool record) {
    ReadGroups(0, start, GroupsRead::Unsimulated);
    simulation_->SetTime(static_cast<double>(start) / simulation_->FramesPerSecond());
    if (record) WriteSimulatedGroups(0);
}

// One frame a step; the groups that play back are read before each step, so that they hold
// the frame at which it begins.
void ProjectDocument::StepTo(int64_t target, int64_t start, bool record) {
    ClearAbort();
    int64_t current = FrameOf(simulation_->Time(), simulation_->FramesPerSecond());
    while (current < target && !AbortRequested()) {
        ReadGroups(current - start, start, GroupsRead::Unsimulated);
        current = simulation_->AdvanceFrames(1);
        if (record) WriteSimulatedGroups(current - start);
    }
}

// A frame before Start (the Simulation left standing before a Start that moved on) is a
// frame no file holds.
void ProjectDocument::ReadGroups(int64_t index, int64_t start, GroupsRead which) {
    if (index < 0 || index > std::numeric_limits<uint32_t>::max()) return;
    const double fps = simulation_->FramesPerSecond();
    for (PropertyGroup* child = folder_->FirstChildGroup(); child; child = child->NextSiblingGroup()) {
        ParticleGroupInstance* group = GroupOf(child);
        if (group == nullptr || (which == GroupsRead::Unsimulated && group->simulate != 0)) continue;
        (void)group->ReadFrame(static_cast<uint32_t>(index), static_cast<double>(start + index) / fps, fps);
    }
}

void ProjectDocument::WriteSimulatedGroups(int64_t index) {
    if (index < 0 || index > std::numeric_limits<uint32_t>::max()) return;
    for (PropertyGroup* child = folder_->FirstChildGroup(); child; child = child->NextSiblingGroup())
        if (ParticleGroupInstance* group = GroupOf(child); group != nullptr && group->simulate != 0)
            (void)group->WriteFrame(static_cast<uint32_t>(index), simulation_->Time());
}
