#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/LayoutItemRegistry.h"
#include "engine/ParticleAction.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "host/Host.h"
#include "host/scene/SceneServices.h"
#include "platform/GlobalLookup.h"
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

// Layout items for placements that follow a parent, served by the stand-in host: "Carrier"
// stands at (5, 0, 0) turned by a heading of pi/2 (+Z onto +X, +X onto -Z) and scaled by 2;
// "Mover" runs along x at 2 units per second.
class ForceParentTest : public ::testing::Test {
protected:
    ForceParentTest() : host(QuietHost()) {
        std::string error;
        EXPECT_TRUE(host.SetScene(std::make_unique<SceneServices>(Scene(), "/content"), error)) << error;
        registry.SetItemInfo(LookupService<ItemInfo>(host.Lookup()));
        registry.SetFramesPerSecond(30.0);
    }

    static HostOptions QuietHost() {
        HostOptions options;
        options.clock = ClockKind::Virtual;
        options.messageStream = nullptr;
        options.logStream = nullptr;
        return options;
    }
    static HostScene Scene() {
        HostScene scene;
        HostItem& carrier = scene.AddNullObject("Carrier");
        carrier.SetPositionKey(0.0, {5, 0, 0});
        carrier.SetRotationKey(0.0, {kPi / 2, 0, 0});
        carrier.SetScaleKey(0.0, {2, 2, 2});
        HostItem& mover = scene.AddNullObject("Mover");
        mover.SetPositionKey(0.0, {0, 0, 0});
        mover.SetPositionKey(10.0, {20, 0, 0}, SpanShape::Linear);
        return scene;
    }

    Host host;
    LayoutItemRegistry registry;
};
