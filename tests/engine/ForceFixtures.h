#pragma once

#include <gtest/gtest.h>

#include "engine/ParticleAction.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "tests/engine/HostSceneFixtures.h"
#include "tests/engine/ParticleFixtures.h"

// The acceleration one action alone gives a live particle at position, moving at velocity,
// with the action told time t first.
inline Vec3 AccelerationOf(ParticleAction& action, const Vec3& position, const Vec3& velocity = {}, double t = 0.0) {
    ParticleBuffer buffer;
    buffer.Resize(1);
    MakeAlive(buffer.Records()[0], 0.0f, position, velocity);
    action.LinkGroup(buffer);
    action.SetTime(t);
    action.ApplyToLinkedGroups();
    action.UnlinkGroup(buffer);
    return buffer.Records()[0].acceleration;
}

inline void ExpectNear(const Vec3& actual, const Vec3& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A Simulation at 32 frames per second, where every sub-step time and length is exact, with
// one group of four records linked to the actions a test activates.
class ForceSimulationTest : public ::testing::Test {
protected:
    ForceSimulationTest() {
        simulation.SetFramesPerSecond(32.0);
        buffer.Resize(4);
        simulation.AddGroup(buffer);
    }

    // Registers an action and links the group to it, as an activated controller does. The
    // fixture's Simulation goes after the test's actions, but only frees its list nodes.
    void Activate(ParticleAction& action) {
        simulation.RegisterAction(action);
        action.LinkGroup(buffer);
    }
    ParticleRecord& Record(int i) { return buffer.Records()[i]; }

    Simulation simulation;
    ParticleBuffer buffer;
};

// Placements that follow a parent: "Carrier" and "Mover" of the carrier scene.
using ForceParentTest = CarrierSceneTest;
