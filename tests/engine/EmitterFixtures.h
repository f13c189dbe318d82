#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Simulation.h"
#include "foundation/Random.h"

// A Simulation at 32 frames per second, where every sub-step time is exact, and particle
// groups of a given size. Actions are registered and linked to every group, as an activated
// controller does; they must outlive the world, which unlists them and its groups first.
class EmitterWorld {
public:
    EmitterWorld() { simulation.SetFramesPerSecond(32.0); }
    ~EmitterWorld() {
        for (ParticleAction* action : registered_)
            if (simulation.FindAction(*action) != nullptr) simulation.Actions().RemoveCurrent();
        for (auto& group : groups_) simulation.RemoveGroup(*group);
    }

    ParticleBuffer& AddGroup(uint32_t count) {
        groups_.push_back(std::make_unique<ParticleBuffer>());
        groups_.back()->Resize(count);
        simulation.AddGroup(*groups_.back());
        return *groups_.back();
    }
    // Registers the action and links it to every group added so far.
    void Activate(ParticleAction& action) {
        simulation.RegisterAction(action);
        registered_.push_back(&action);
        for (auto& group : groups_) action.LinkGroup(*group);
    }
    // Registers an action that works on its owner's groups and is linked to none.
    void Register(ParticleAction& action) {
        simulation.RegisterAction(action);
        registered_.push_back(&action);
    }
    // One Step per frame, as the document advances a simulation.
    void AdvanceFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) simulation.AdvanceFrames(1);
    }
    // From a fresh seed of both generators: the simulation restarts at time 0.
    void Restart() {
        SetRandomSeed();
        SetRuntimeRandSeed();
        simulation.SetTime(0.0);
    }

    Simulation simulation;

private:
    std::vector<std::unique_ptr<ParticleBuffer>> groups_;
    std::vector<ParticleAction*> registered_;
};

inline uint32_t LiveCount(const ParticleBuffer& buffer) {
    uint32_t live = 0;
    for (const ParticleRecord& record : buffer.Records()) live += IsLive(record) ? 1 : 0;
    return live;
}

inline void ExpectNear(const Vec3& actual, const Vec3& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectDoubleEq(const Vec3& actual, const Vec3& expected) {
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
    EXPECT_DOUBLE_EQ(actual.z, expected.z);
}
