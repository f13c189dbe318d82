#include "engine/Simulation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/FrameRounding.h"

Simulation::Simulation() {
    RegisterAction(clearAcceleration_);
    RegisterAction(integrateVelocity_);
    RegisterAction(integratePosition_);
    RegisterAction(colorMix_);
    blockRunner_.Fuse(integrateVelocity_, integratePosition_, integrateMotion_);
    blockRunner_.Fuse(colorMix_, releaseStep_, mixAndRelease_);
    blockRunner_.FuseClearing(clearAcceleration_);
}

void Simulation::RegisterAction(ParticleAction& action) {
    assert(FindAction(action) == nullptr);
    action.order = action.OrderKey();
    actions_.InsertByOrder(&action);
}

ParticleAction* Simulation::FindAction(const ParticleAction& action) {
    return actions_.IndexOf(&action) >= 0 ? actions_.Current() : nullptr;
}

void Simulation::AddGroup(ParticleBuffer& group) {
    assert(groups_.IndexOf(&group) < 0);
    groups_.Append(&group);
    clearAcceleration_.LinkGroup(group);
    integrateVelocity_.LinkGroup(group);
    integratePosition_.LinkGroup(group);
    colorMix_.LinkGroup(group);
    releaseStep_.LinkGroup(group);
}

void Simulation::RemoveGroup(ParticleBuffer& group) {
    if (groups_.IndexOf(&group) < 0) return;
    groups_.RemoveCurrent();
    for (ParticleAction* action = actions_.First(); action; action = actions_.Next()) action->UnlinkGroup(group);
    releaseStep_.UnlinkGroup(group);
}

void Simulation::SetTime(double t) {
    if (!std::isfinite(t)) return;
    time_ = t;
    layoutItems.SampleAll(t);
    // The groups' own time is 0, not t: simulating always restarts from no particles.
    for (ParticleBuffer* group = groups_.First(); group; group = groups_.Next()) group->Reset(0.0);
    for (ParticleAction* action = actions_.First(); action; action = actions_.Next()) action->Reset(t);
    releaseStep_.Reset(t);
    if (stepCallback) stepCallback(*this);
}

void Simulation::Step(double dt) {
    if (dt >= 0.0 && std::isfinite(dt) && std::isfinite(time_ + dt)) RunSubSteps(dt);
    EndStep();
}

int32_t Simulation::AdvanceFrames(int32_t n) {
    Step(n / framesPerSecond_);
    // Snapping keeps the sums of sub-step lengths from drifting off the frame grid.
    const int32_t frame = RoundHalfAwayFromZero(time_ * framesPerSecond_);
    time_ = frame / framesPerSecond_;
    return frame;
}

void Simulation::SetFramesPerSecond(double framesPerSecond) {
    if (!(framesPerSecond > 0.0) || !std::isfinite(framesPerSecond)) return;
    framesPerSecond_ = framesPerSecond;
}

void Simulation::SetOversampling(int64_t oversampling) {
    oversampling_ = static_cast<uint32_t>(std::clamp<int64_t>(oversampling, kMinOversampling, kMaxOversampling));
}

void Simulation::RunSubSteps(double dt) {
    const double h = dt / oversampling_;
    for (uint32_t i = 0; i < oversampling_; ++i) {
        time_ += h;

        // Sampling: before the actions' SetTime, because their Parameters and frames may
        // follow the Layout items' channels at this time.
        layoutItems.SampleAll(time_);

        // Timing: every action learns the new time (and evaluates its values) before any of
        // them acts, so that an action applied early sees the others' values of this
        // sub-step, not of the one before.
        for (ParticleAction* action = actions_.First(); action; action = actions_.Next()) action->SetTime(time_);

        // Work: after the timing of every action (see RunActions).
        RunActions(i + 1 == oversampling_);
    }
}

// In the order of the keys, largest first (see ActionOrder). Actions that work record by
// record and follow one another in the list run together, block by block (see BlockRunner):
// each record meets them in the list's order, and an action that reads other records ends
// the run before it, so that it finds every record as the actions before it left them. One
// whose work takes records of the whole group first (GroupThenEachRecord) does so at the
// start of a run, when nothing of the run has touched a record yet, and then joins the run.
//
// The one exception: the clear step alone in its run waits past the actions that leave the
// accelerations alone (the emitters, mostly) and joins the run after them. It writes nothing
// but the accelerations, so clearing after such an action gives what clearing before it
// gives, and the records are walked once instead of twice.
//
// In the last sub-step the release step joins the run that ends the list, when one does: it
// must follow every action on a record, and nothing else comes before it.
void Simulation::RunActions(bool lastSubStep) {
    ParticleAction* action = actions_.First();
    while (action != nullptr) {
        if (!BlockRunner::Admits(*action)) {
            action->ApplyToLinkedGroups();
            action = actions_.Next();
            continue;
        }
        blockRunner_.Begin();
        while (action != nullptr) {
            if (WaitsForTheClear(*action)) {
                action->ApplyToLinkedGroups();
            } else if (action->Access() == RecordAccess::GroupThenEachRecord) {
                if (!StartsTheRun(*action)) break;
                action->PrepareLinkedGroups();
                [[maybe_unused]] const bool added = blockRunner_.Add(*action);
                assert(added);
            } else if (!blockRunner_.Add(*action)) {
                break;
            }
            action = actions_.Next();
        }
        if (action == nullptr && lastSubStep) {
            releaseStep_.SetTime(time_);
            released_ = blockRunner_.Add(releaseStep_);
        }
        blockRunner_.Run();
    }
}

bool Simulation::WaitsForTheClear(const ParticleAction& action) const {
    return blockRunner_.HoldsOnly(clearAcceleration_) && !BlockRunner::Admits(action) &&
           action.LeavesAccelerationAlone();
}

// The records are as the actions before the run left them, or wait only for the clear, which
// touches nothing the action's first part reads or writes when it leaves the accelerations
// alone.
bool Simulation::StartsTheRun(const ParticleAction& action) const {
    return blockRunner_.Empty() || (blockRunner_.HoldsOnly(clearAcceleration_) && action.LeavesAccelerationAlone());
}

void Simulation::EndStep() {
    // Release: after the last sub-step, so that a particle killed in any sub-step never
    // appears in the frame the caller records once Step returns; unless the last sub-step's
    // final run took it along.
    if (!released_) {
        releaseStep_.SetTime(time_);
        releaseStep_.ApplyToLinkedGroups();
    }
    released_ = false;

    if (stepCallback) stepCallback(*this);
}
