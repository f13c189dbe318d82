#pragma once

#include <cstdint>
#include <functional>

#include "engine/BlockRunner.h"
#include "engine/ClearAccelerationStep.h"
#include "engine/ColorMixStep.h"
#include "engine/FusedSteps.h"
#include "engine/GeometryCache.h"
#include "engine/IntegratePositionStep.h"
#include "engine/IntegrateVelocityStep.h"
#include "engine/LayoutItemRegistry.h"
#include "engine/ParticleAction.h"
#include "engine/ParticleBuffer.h"
#include "engine/ReleaseDeadStep.h"
#include "foundation/PointerList.h"

class Simulation;

// Called after every SetTime and every Step; its result is not used.
using SimulationCallback = std::function<int32_t(Simulation&)>;

// The sub-steps per Step are kept within this range: 0 would stop time (and hang a frame
// loop), and a huge count would hang Step.
inline constexpr uint32_t kMinOversampling = 1;
inline constexpr uint32_t kMaxOversampling = 1000;

// The particle world of one project: its particle groups, the actions that act on them in
// the order of their keys, the clock, the shared geometry, the Layout items the project
// refers to, and the built-in steps that clear accelerations, integrate, mix colours and free killed records.
//
// The Simulation owns neither the groups nor the controllers' actions: their owners add and
// register them, and remove them before destroying them.
class Simulation {
public:
    // 30 frames per second, oversampling 1, time 0, no callback; the built-ins clear
    // acceleration, integrate velocity, integrate position and colour mix are registered in
    // that order. The release step is not listed.
    Simulation();
    ~Simulation() = default;
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Stores the action's OrderKey into its `order` and lists it before the first action of
    // a smaller key (signed 8-bit compare), after those of an equal one. The action must not
    // be listed already (test with FindAction); it stays the caller's.
    void RegisterAction(ParticleAction& action);
    // The action when it is listed, with the list's cursor on it (Actions().RemoveCurrent()
    // then unlists it), else null.
    ParticleAction* FindAction(const ParticleAction& action);
    // Lists the group (it must not be listed yet) and links it to the four registered
    // built-ins and the release step. Linking it to the other actions is the group's work.
    void AddGroup(ParticleBuffer& group);
    // Unlists the group and unlinks it from every listed action and the release step;
    // nothing for a group that is not listed.
    void RemoveGroup(ParticleBuffer& group);

    // Jumps to t: samples the Layout items at t, empties every group (Reset at time 0),
    // resets every listed action and the release step at t, then calls the callback. A time
    // that is not finite is ignored: nothing happens.
    void SetTime(double t);
    // Advances by dt in Oversampling() equal sub-steps; in each, the time moves on, the Layout
    // items are sampled, every listed action is told the time and then every one is applied.
    // After the sub-steps the release step frees the records killed in them; then the
    // callback. A dt that is negative or not finite runs no sub-step (time stands still),
    // only the release step and the callback.
    void Step(double dt);
    // Step(n / FramesPerSecond()), then snaps the time to the nearest frame (half away from
    // zero) and returns that frame. The actions keep the unsnapped time of their last
    // sub-step.
    int32_t AdvanceFrames(int32_t n);

    double Time() const { return time_; }  // seconds
    double FramesPerSecond() const { return framesPerSecond_; }
    // A rate that is not positive and finite is ignored.
    void SetFramesPerSecond(double framesPerSecond);
    uint32_t Oversampling() const { return oversampling_; }
    // Clamped to kMinOversampling..kMaxOversampling.
    void SetOversampling(int64_t oversampling);
    // The threads that share the work of actions that work record by record and draw no
    // random numbers, this one included; 0 (and the default) means one per core of the
    // machine, 1 runs everything on the calling thread. The results are the same for every
    // count.
    void SetThreadCount(uint32_t count) { blockRunner_.SetThreadCount(count); }
    uint32_t ThreadCount() const { return blockRunner_.ThreadCount(); }

    // In the order of work: largest key first. Walking it moves its cursor, so an action's
    // own operations must not walk it while the Simulation steps.
    OrderedList<ParticleAction>& Actions() { return actions_; }
    // In the order they were added.
    PointerList<ParticleBuffer>& Groups() { return groups_; }
    // Its links decide which groups get their killed records back.
    ReleaseDeadStep& ReleaseStep() { return releaseStep_; }

    // The geometry of the object files and images that the project's sources, shapes and
    // colliders use; destroyed after everything else, so that the built-ins and the registry
    // go first.
    GeometryCache geometryCache;
    // The Layout items the project refers to, sampled at every sub-step.
    LayoutItemRegistry layoutItems;
    SimulationCallback stepCallback;

private:
    void RunSubSteps(double dt);
    void RunActions(bool lastSubStep);
    // Whether the action runs now, outside the run that holds only the clear step.
    bool WaitsForTheClear(const ParticleAction& action) const;
    // Whether a GroupThenEachRecord action may take its records now and join the run.
    bool StartsTheRun(const ParticleAction& action) const;
    void EndStep();

    // Neither list owns its entries.
    PointerList<ParticleBuffer> groups_;
    OrderedList<ParticleAction> actions_;
    double framesPerSecond_ = 30.0;
    uint32_t oversampling_ = 1;
    double time_ = 0.0;
    bool released_ = false;  // the last sub-step of this Step ran the release step
    // Destroyed before layoutItems: a link weight may follow a Layout item's channel.
    ReleaseDeadStep releaseStep_;
    ClearAccelerationStep clearAcceleration_;
    IntegrateVelocityStep integrateVelocity_;
    IntegratePositionStep integratePosition_;
    ColorMixStep colorMix_;
    // What the runs give the blocks where the two steps each stands for follow each other.
    IntegrateMotionStep integrateMotion_{integrateVelocity_, integratePosition_};
    MixAndReleaseStep mixAndRelease_{releaseStep_};
    BlockRunner blockRunner_;
};
