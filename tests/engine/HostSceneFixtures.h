#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/LayoutItemRegistry.h"
#include "host/Host.h"
#include "host/scene/SceneServices.h"
#include "platform/GlobalLookup.h"
#include "tests/host/QuietHost.h"

// The stand-in host serving a scene built in code, and a registry at 30 frames per second
// that the test gives the host's "LW Item Info" (HostItemInfo, or a table in front of it).
class HostedSceneTest : public ::testing::Test {
protected:
    explicit HostedSceneTest(HostScene built) : host(QuietHost()) {
        auto services = std::make_unique<SceneServices>(std::move(built), "/content");
        scene = &services->Scene();
        EXPECT_TRUE(host.SetScene(std::move(services)).empty());
        registry.SetFramesPerSecond(30.0);
    }

    const ItemInfo* HostItemInfo() const { return LookupService<ItemInfo>(host.Lookup()); }

    Host host;
    HostScene* scene = nullptr;  // the one the host serves
    LayoutItemRegistry registry;
};

// "Carrier" stands at (5, 0, 0) turned by a heading of pi/2 (+Z onto +X, +X onto -Z) and
// scaled by 2; "Mover" runs along x at 2 units per second.
inline HostScene CarrierScene() {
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

// Layout items for placements that follow a parent: the carrier scene, with the registry
// reading the host's "LW Item Info" directly.
class CarrierSceneTest : public HostedSceneTest {
protected:
    CarrierSceneTest() : HostedSceneTest(CarrierScene()) { registry.SetItemInfo(HostItemInfo()); }
};
