#pragma once

#include <gtest/gtest.h>

#include "engine/Simulation.h"
#include "tests/engine/ParticleFixtures.h"

namespace action_fixtures {

// A Simulation at 32 frames per second, where every frame and sub-step time is exact, with
// one group of free records (eight unless a fixture asks for another count). A test
// activates its actions, jumps to a start time, brings records to life and advances frame
// by frame.
class ActionTest : public ::testing::Test {
protected:
    explicit ActionTest(uint32_t recordCount = 8) {
        simulation.SetFramesPerSecond(32.0);
        buffer.Resize(recordCount);
        simulation.AddGroup(buffer);
    }
    // Registers the action and links the group to it, as an activated controller does. The
    // test's actions go before the fixture's Simulation, which only frees its list nodes.
    void Activate(ParticleAction& action) {
        simulation.RegisterAction(action);
        action.LinkGroup(buffer);
    }
    // Killed records stay killed at the end of a frame, so that a test can look at them.
    void KeepKilledRecords() { simulation.ReleaseStep().FindLink(buffer)->value = 0.0; }
    ParticleRecord& Record(int i) { return buffer.Records()[i]; }

    Simulation simulation;
    ParticleBuffer buffer;
};

// Adds one acceleration to every live particle, as the forces do.
class ConstantForce : public ParticleAction {
public:
    explicit ConstantForce(const Vec3& acceleration) : acceleration_(acceleration) { order = ActionOrder::kForces; }
    void ApplyToGroup(ParticleBuffer& buffer) override {
        for (ParticleRecord& record : buffer.Records())
            if (IsLive(record)) record.acceleration += acceleration_;
    }

private:
    Vec3 acceleration_;
};

}  // namespace action_fixtures
