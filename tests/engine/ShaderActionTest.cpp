#include "engine/ShaderAction.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ActionTestFixture.h"

namespace {

using action_fixtures::ActionTest;
using action_fixtures::ConstantForce;

constexpr uint32_t kEmitterColor = 0x00123456u;

void AddLinearKey(Envelope& envelope, double time, const std::vector<double>& values) {
    auto key = std::make_unique<EnvelopeKey>(envelope.Channels());
    key->time = time;
    key->values = values;
    key->spline = 0;
    ASSERT_NE(envelope.InsertKey(std::move(key)), nullptr);
}

// Straight paths from black and clear at 0 to (240, 120, 80) with alpha 200 at 8: the
// channels rise 30, 15, 10 and 25 per unit of the variable. Every particle feels an
// acceleration of (0, 6, 8), 10 units per second squared. The frame runs from 2.0 to
// 2.03125 s.
class ShaderActionTest : public ActionTest {
protected:
    ShaderActionTest() {
        AddLinearKey(shader.ColorPath, 0.0, {0, 0, 0});
        AddLinearKey(shader.ColorPath, 8.0, {240, 120, 80});
        AddLinearKey(shader.AlphaPath, 0.0, {0});
        AddLinearKey(shader.AlphaPath, 8.0, {200});
        Activate(force);
        Activate(shader);
    }
    // Record i born at 0.5 s with the emitter's colour.
    ParticleRecord& Born(int i, const Vec3& velocity = {}) {
        MakeAlive(Record(i), 0.5f, {}, velocity);
        Record(i).baseColor = kEmitterColor;
        return Record(i);
    }

    ConstantForce force{{0, 6, 8}};
    ShaderAction shader;
};

TEST_F(ShaderActionTest, EachVariableColoursByItsOwnValue) {
    struct Case {
        const char* what;
        ShaderVariable variable;
        uint32_t color;
    };
    // Each channel value is truncated: at age 1.53125 red is 45.9375, so 45.
    const Case cases[] = {
        {"age 1.53125", ShaderVariable::Age, 0x260f162du},
        {"speed 5", ShaderVariable::Speed, 0x7d324b96u},
        {"acceleration 10, past the last key", ShaderVariable::Acceleration, 0xc85078f0u},
        {"time 2.03125", ShaderVariable::SimulationTime, 0x32141e3cu},
        {"collision age 1.03125", ShaderVariable::CollisionAge, 0x190a0f1eu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shader.Independent = c.variable;
        simulation.SetTime(2.0);
        // (0, 3, 4) once this frame's acceleration is added.
        ParticleRecord& record = Born(0, {0, 2.8125, 3.75});
        buffer.Collisions()[0].collisionTime = 1.0f;

        simulation.AdvanceFrames(1);
        EXPECT_EQ(record.baseColor, c.color);
        EXPECT_EQ(record.finalColor, c.color);
    }
}

TEST_F(ShaderActionTest, WhichParticlesAreShaded) {
    struct Case {
        ShaderVariable variable;
        uint32_t young;    // born at 0.5 s
        uint32_t old;      // born at 0 s, dying
        uint32_t collided; // born at 0.5 s, collided at 1 s
    };
    const Case cases[] = {
        // One colour for all at a time.
        {ShaderVariable::SimulationTime, 0x32141e3cu, 0x32141e3cu, 0x32141e3cu},
        // Only particles that collided; the others keep their emitter's colour.
        {ShaderVariable::CollisionAge, kEmitterColor, kEmitterColor, 0x190a0f1eu},
        // Age 2.03125 for the dying particle: red 60.9375 gives 60.
        {ShaderVariable::Age, 0x260f162du, 0x32141e3cu, 0x260f162du},
        {static_cast<ShaderVariable>(5), kEmitterColor, kEmitterColor, kEmitterColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.variable));
        shader.Independent = c.variable;
        simulation.SetTime(2.0);
        ParticleRecord& young = Born(0);
        ParticleRecord& old = Born(1);
        old.birthTime = 0.0f;
        old.deathTime = 1.0f;
        ParticleRecord& collided = Born(2);
        buffer.Collisions()[2].collisionTime = 1.0f;

        simulation.AdvanceFrames(1);
        EXPECT_EQ(young.baseColor, c.young);
        EXPECT_EQ(old.baseColor, c.old);
        EXPECT_EQ(collided.baseColor, c.collided);
        EXPECT_EQ(Record(3).baseColor, kFreeParticleColor);
    }
}

}  // namespace
