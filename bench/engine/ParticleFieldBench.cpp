// The particle field over a uniform cloud of constant density, from 1,000 to 100,000
// particles, beside the direct sum over every pair. Each particle has about 33 neighbours
// within reach whatever the count, so the tree's cost should grow as N log N and the pairs'
// as N squared; the field's result must agree with the pairwise sum within 1e-9.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "engine/ParticleBuffer.h"
#include "engine/ParticleFieldAction.h"

namespace {

// Particles per unit volume: with the default reach of 0.2 a neighbourhood holds
// 1000 x 4/3 pi 0.2^3, about 33 particles.
constexpr double kDensity = 1000.0;
constexpr double kAgreement = 1e-9;

std::vector<Vec3> UniformCloud(int64_t count) {
    const double side = std::cbrt(static_cast<double>(count) / kDensity);
    std::mt19937_64 generator(20240611u);
    std::uniform_real_distribution<double> coordinate(0.0, side);
    std::vector<Vec3> cloud(static_cast<size_t>(count));
    for (Vec3& p : cloud) p = {coordinate(generator), coordinate(generator), coordinate(generator)};
    return cloud;
}

// Every pair once; the law is odd in d, so the second particle gets the negated force.
std::vector<Vec3> PairwiseSum(const ParticleFieldAction& field, const std::vector<Vec3>& cloud) {
    std::vector<Vec3> acceleration(cloud.size());
    for (size_t i = 0; i < cloud.size(); ++i) {
        const Vec3 p = cloud[i];
        Vec3 sum;
        for (size_t j = i + 1; j < cloud.size(); ++j) {
            const Vec3 d = cloud[j] - p;
            const Vec3 force = field.ForceLaw(d, d.Length());
            sum += force;
            acceleration[j] += force;
        }
        acceleration[i] -= sum;
    }
    return acceleration;
}

// The pairwise result of each count, kept for the field's check.
std::map<int64_t, std::vector<Vec3>>& References() {
    static std::map<int64_t, std::vector<Vec3>> references;
    return references;
}

// Made by the pairwise benchmark, or here when a filter left it out.
const std::vector<Vec3>& Reference(const ParticleFieldAction& field, int64_t count) {
    auto found = References().find(count);
    if (found == References().end()) found = References().emplace(count, PairwiseSum(field, UniformCloud(count))).first;
    return found->second;
}

void BM_PairwiseSum(benchmark::State& state) {
    const std::vector<Vec3> cloud = UniformCloud(state.range(0));
    ParticleFieldAction field;
    field.Reset(0.0);
    std::vector<Vec3> acceleration;
    for (auto _ : state) {
        acceleration = PairwiseSum(field, cloud);
        benchmark::DoNotOptimize(acceleration.data());
    }
    References().try_emplace(state.range(0), std::move(acceleration));
    state.SetComplexityN(state.range(0));
}

void BM_ParticleFieldOctree(benchmark::State& state) {
    const std::vector<Vec3> cloud = UniformCloud(state.range(0));
    ParticleBuffer buffer;
    buffer.Resize(static_cast<uint32_t>(cloud.size()));
    for (size_t i = 0; i < cloud.size(); ++i) {
        buffer.Records()[i].birthTime = 0.0f;
        buffer.Records()[i].position = cloud[i];
    }
    ParticleFieldAction field;
    field.Reset(0.0);
    for (auto _ : state) {
        for (ParticleRecord& record : buffer.Records()) record.acceleration = Vec3{};
        field.ApplyToGroup(buffer);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));

    const std::vector<Vec3>& expected = Reference(field, state.range(0));
    double largest = 0.0;
    for (size_t i = 0; i < cloud.size(); ++i)
        largest = std::max(largest, (buffer.Records()[i].acceleration - expected[i]).Length());
    state.counters["maxDifference"] = largest;
    if (!(largest <= kAgreement)) state.SkipWithError("the field differs from the pairwise sum");
}

}  // namespace

// The pairs first, so that the field's check finds their results made.
BENCHMARK(BM_PairwiseSum)
    ->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Arg(100000)
    ->Iterations(1)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNSquared);
BENCHMARK(BM_ParticleFieldOctree)
    ->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
