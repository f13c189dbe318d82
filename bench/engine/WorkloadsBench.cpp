// The simulation's standard workloads, in nanoseconds per live particle per sub-step (one
// sub-step a frame, 30 frames per second), each at 10,000, 100,000 and 1,000,000 particles:
//   A. a fountain: count/50 births a frame from a small ball, gravity, death at 49 frames, so
//      that about 98 % of the records are live;
//   B. gravity and drag over a group whose every record is live;
//   D. the fountain of A over a box floor of elasticity 0.5; D minus A is the floor's share.
// Every workload is warmed up into its steady state before the timing starts, and runs on one
// thread (threads:1) and on one per core (threads:0).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/CollisionAction.h"
#include "engine/DeathWishAction.h"
#include "engine/DragAction.h"
#include "examples/NewProjectSystem.h"

namespace {

constexpr double kFramesPerSecond = 30.0;
constexpr int32_t kWarmUpFrames = 60;       // past the death age: births and deaths balance
constexpr double kDeathFrames = 49.0;
constexpr double kBirthsPerFrameShare = 1.0 / 50.0;

uint32_t LiveCount(const ParticleBuffer& group) {
    uint32_t live = 0;
    for (const ParticleRecord& record : group.Records()) live += IsLive(record) ? 1 : 0;
    return live;
}

// Times one frame per iteration; the live particles of each are counted outside the timing.
void StepFrames(benchmark::State& state, NewProjectSystem& system, int32_t warmUpFrames) {
    Simulation& simulation = system.simulation;
    simulation.SetThreadCount(static_cast<uint32_t>(state.range(1)));
    for (int32_t frame = 0; frame < warmUpFrames; ++frame) simulation.AdvanceFrames(1);
    double liveSubSteps = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        liveSubSteps += double(LiveCount(system.group));
        state.ResumeTiming();
        simulation.AdvanceFrames(1);
    }
    state.counters["per_live_particle"] =
        benchmark::Counter(liveSubSteps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["live"] = LiveCount(system.group);
}

// Workload A's system: the new project's Fountain and Gravity, a small source, the birth
// rate and the death age.
void MakeFountain(NewProjectSystem& system) {
    FountainAction& fountain = system.Fountain();
    fountain.Source.Size.SetValues(0.1, 0.1, 0.1);
    fountain.BirthRate.value = system.group.Count() * kBirthsPerFrameShare * kFramesPerSecond;
    DeathWishAction& death = system.Add(std::make_unique<DeathWishAction>());
    death.DeathValue.value = kDeathFrames / kFramesPerSecond;
    system.simulation.SetTime(0.0);
}

void BM_A_Fountain(benchmark::State& state) {
    NewProjectSystem system(static_cast<uint32_t>(state.range(0)));
    MakeFountain(system);
    StepFrames(state, system, kWarmUpFrames);
}

// Every record live, spread over a cube and moving, so that gravity and drag work on all.
void FillLive(ParticleBuffer& group) {
    uint32_t i = 0;
    for (ParticleRecord& record : group.Records()) {
        record.birthTime = 0.0f;
        record.position = {(i % 100) * 0.01, (i / 100 % 100) * 0.01, (i / 10000) * 0.01};
        record.previousPosition = record.position;
        record.velocity = {1.0, 2.0 + (i % 7), -0.5};
        ++i;
    }
}

void BM_B_GravityDrag(benchmark::State& state) {
    NewProjectSystem system(static_cast<uint32_t>(state.range(0)));
    if (system.simulation.FindAction(system.Fountain()) != nullptr) system.simulation.Actions().RemoveCurrent();
    system.Add(std::make_unique<DragAction>());
    system.simulation.SetTime(0.0);
    FillLive(system.group);
    StepFrames(state, system, 0);
}

void BM_D_FountainOverFloor(benchmark::State& state) {
    NewProjectSystem system(static_cast<uint32_t>(state.range(0)));
    CollisionAction& floor = system.Add(std::make_unique<CollisionAction>());
    floor.BoundingShape.shape.SetType(ShapeType::Box);
    floor.BoundingShape.Position.SetValues(0.0, -1.5, 1.0);
    floor.BoundingShape.Size.SetValues(4.0, 0.25, 4.0);
    floor.Elasticity.value = 0.5;
    MakeFountain(system);
    StepFrames(state, system, kWarmUpFrames);
    uint32_t touching = 0;
    for (const ParticleCollision& collision : system.group.Collisions()) touching += collision.contact != nullptr ? 1 : 0;
    state.counters["touching"] = touching;
}

void Counts(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"particles", "threads"})
        ->ArgsProduct({{10000, 100000, 1000000}, {1, 0}})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.5);
}

}  // namespace

BENCHMARK(BM_A_Fountain)->Apply(Counts);
BENCHMARK(BM_B_GravityDrag)->Apply(Counts);
BENCHMARK(BM_D_FountainOverFloor)->Apply(Counts);
