// Whole projects stepped frame by frame, as simulating with the transport bar does: the
// project a new project starts with, and a heavier one with every kind of force, two
// colliders and a death condition. Reported as particle sub-steps per second: the live
// particles of each sub-step, summed, over the time the steps took.
//
// Both start from an empty group and run for a warm-up until the group is in its steady
// state before the timing starts: the birth rate is raised so that the group fills within
// the warm-up (in the new project nothing dies, so it stays full and the emitter finds no
// free record; in the heavier one particles die at an age of 1.5 s and are born again).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "examples/HeavierProject.h"
#include "examples/NewProjectSystem.h"

namespace {

constexpr int32_t kWarmUpFrames = 60;  // two seconds at 30 frames per second

uint32_t LiveCount(const ParticleBuffer& group) {
    uint32_t live = 0;
    for (const ParticleRecord& record : group.Records()) live += IsLive(record) ? 1 : 0;
    return live;
}

// Warms up, then times one frame per iteration; the live count of each frame's sub-steps
// is taken outside the timing.
void StepFrames(benchmark::State& state, NewProjectSystem& system) {
    Simulation& simulation = system.simulation;
    simulation.SetTime(0.0);
    for (int32_t frame = 0; frame < kWarmUpFrames; ++frame) simulation.AdvanceFrames(1);
    double particleSubSteps = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        particleSubSteps += double(LiveCount(system.group)) * simulation.Oversampling();
        state.ResumeTiming();
        simulation.AdvanceFrames(1);
    }
    state.counters["particle_substeps/s"] = benchmark::Counter(particleSubSteps, benchmark::Counter::kIsRate);
    state.counters["live"] = LiveCount(system.group);
}

void BM_NewProject(benchmark::State& state) {
    NewProjectSystem system(static_cast<uint32_t>(state.range(0)));
    system.Fountain().BirthRate.value = double(state.range(0));
    StepFrames(state, system);
}

void BM_HeavyProject(benchmark::State& state) {
    const std::string objectPath = std::string(ZD_TESTDATA_DIR) + "/" + kHeavierProjectColliderObject;
    if (!std::filesystem::exists(objectPath)) {
        state.SkipWithError("the shared test data is absent");
        return;
    }
    NewProjectSystem system(static_cast<uint32_t>(state.range(0)));
    AddHeavierProjectActions(system, objectPath);
    StepFrames(state, system);
}

}  // namespace

BENCHMARK(BM_NewProject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_HeavyProject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
