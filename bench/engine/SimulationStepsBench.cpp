// The Simulation's built-in steps over one group, against a hand-written loop over the same
// record array doing the same arithmetic: the step machinery (the action list, link gates,
// virtual calls per buffer) must cost next to nothing beside the passes over the records.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"

namespace {

constexpr double kSubStep = 1.0 / 120.0;

// Live particles, one in eight frozen, with colour layers of every kind of weight, so that
// each built-in does its full work on most records.
void FillScene(ParticleBuffer& buffer) {
    uint32_t i = 0;
    for (ParticleRecord& record : buffer.Records()) {
        record.birthTime = 0.0f;
        record.position = {i * 0.001, 1.0, -(i * 0.002)};
        record.velocity = {1.0, 2.0 + (i % 7), -0.5};
        record.acceleration = {0.0, -9.81, 0.0};
        if (i % 8 == 0) record.flags |= kFrozenFlag;
        record.baseColor = 0x00ffffffu - i;
        const uint8_t weights[] = {0, 128, 255, 37};
        for (int c = 0; c < kColorChannelCount; ++c) {
            record.colorLayers[ColorLayerValueIndex(c, 0)] = static_cast<uint8_t>(i + c);
            record.colorLayers[ColorLayerWeightIndex(c, 0)] = weights[(i + c) % 4];
        }
        record.colorLayers[ColorLayerValueIndex(3, 2)] = 255;
        record.colorLayers[ColorLayerWeightIndex(3, 2)] = static_cast<uint8_t>(i % 200);
        ++i;
    }
}

void BM_BuiltInSteps(benchmark::State& state) {
    const auto count = static_cast<uint32_t>(state.range(0));
    Simulation simulation;
    simulation.SetThreadCount(1);  // as the hand-written loop runs
    ParticleBuffer buffer;
    buffer.Resize(count);
    simulation.AddGroup(buffer);
    simulation.SetTime(0.0);
    FillScene(buffer);
    for (auto _ : state) {
        simulation.Step(kSubStep);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    simulation.RemoveGroup(buffer);
}

// The colour mix as the step does it, written out.
inline uint32_t HandMixedColor(const ParticleRecord& record) {
    uint32_t channels[kColorChannelCount];
    for (int c = 0; c < kColorChannelCount; ++c) channels[c] = (record.baseColor >> (8 * c)) & 0xffu;
    for (int k = 0; k < kColorLayerCount; ++k) {
        for (int c = 0; c < kColorChannelCount; ++c) {
            const uint32_t weight = record.colorLayers[ColorLayerWeightIndex(c, k)];
            const uint32_t value = record.colorLayers[ColorLayerValueIndex(c, k)];
            channels[c] = (channels[c] * (255 - weight) + value * weight) / 255;
        }
    }
    return channels[0] | channels[1] << 8 | channels[2] << 16 | channels[3] << 24;
}

// The same five passes, in the same order, straight over the array.
void BM_HandWrittenLoop(benchmark::State& state) {
    const auto count = static_cast<uint32_t>(state.range(0));
    ParticleBuffer buffer;
    buffer.Resize(count);
    FillScene(buffer);
    for (auto _ : state) {
        const std::span<ParticleRecord> records = buffer.Records();
        for (ParticleRecord& record : records) record.acceleration = Vec3{};
        for (ParticleRecord& record : records)
            if (IsLive(record) && !IsFrozen(record)) record.velocity += record.acceleration * kSubStep;
        for (ParticleRecord& record : records) {
            record.previousPosition = record.position;
            if (IsLive(record) && !IsFrozen(record)) record.position += record.velocity * kSubStep;
        }
        for (ParticleRecord& record : records) record.finalColor = HandMixedColor(record);
        for (uint32_t i = 0; i < count; ++i)
            if (IsKilled(records[i])) buffer.SetFree(i);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_HandWrittenLoop)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_BuiltInSteps)->Arg(10000)->Arg(1000000);
