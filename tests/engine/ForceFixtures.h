#pragma once

#include <gtest/gtest.h>

#include "engine/ParticleAction.h"
#include "engine/ParticleBuffer.h"
#include "tests/engine/ActionTestFixture.h"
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

// The action fixture's Simulation with a group of four records.
class ForceSimulationTest : public action_fixtures::ActionTest {
protected:
    ForceSimulationTest() : ActionTest(4) {}
};

// Placements that follow a parent: "Carrier" and "Mover" of the carrier scene.
using ForceParentTest = CarrierSceneTest;
