#include "engine/AvoidAction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/CollisionAction.h"
#include "tests/engine/ActionTestFixture.h"
#include "tests/engine/ObjectFiles.h"

namespace {

using action_fixtures::ActionTest;

// A collider of size 1 at the origin that the avoidance of the same controller looks at one
// second ahead, pushing at 4 units per second squared.
class AvoidActionTest : public ActionTest {
protected:
    AvoidActionTest() {
        avoid.collision = &collision;
        avoid.AvoidTime.value = 1.0;
        avoid.AvoidStrength.value = 4.0;
        Activate(collision);
        Activate(avoid);
    }
    void SetShape(ShapeType type, const Vec3& size) {
        collision.BoundingShape.shape.SetType(type);
        collision.BoundingShape.Size.SetValues(size.x, size.y, size.z);
    }
    ParticleRecord& Launch(const Vec3& position, const Vec3& velocity) {
        simulation.SetTime(0.0);
        MakeAlive(Record(0), 0.0f, position, velocity);
        return Record(0);
    }

    CollisionAction collision;
    AvoidAction avoid;
};

TEST_F(AvoidActionTest, AParticleHeadingForTheColliderIsPushedAwayAlongTheNormal) {
    struct Case {
        ShapeType type;
        Vec3 acceleration;
    };
    // Half a second from the top at (0, 1.5, 0), looking ahead to (0, 0.5, 0). The sphere's
    // contact has no fraction: the full push. The box's look-ahead path meets the top face
    // half way: half of it.
    const Case cases[] = {
        {ShapeType::Sphere, {0, 4, 0}},
        {ShapeType::Box, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SetShape(c.type, {1, 1, 1});
        ParticleRecord& record = Launch({0, 1.5, 0}, {0, -1, 0});
        simulation.AdvanceFrames(1);
        EXPECT_EQ(record.acceleration, c.acceleration);
        EXPECT_EQ(record.velocity, (Vec3{0, -1, 0}) + c.acceleration / 32.0);
        EXPECT_TRUE(IsNoTime(buffer.Collisions()[0].collisionTime));
    }
}

TEST_F(AvoidActionTest, NothingIsPushedWithoutLookAheadMotionOrAColliderWithAnInside) {
    struct Case {
        const char* what;
        double avoidTime;
        Vec3 velocity;
        Vec3 size;
        Vec3 position = {0, 1.5, 0};
    };
    const Case cases[] = {
        {"no look-ahead", 0.0, {0, -1, 0}, {1, 1, 1}},
        {"look-ahead within the tolerance", 1e-10, {0, -1, 0}, {1, 1, 1}},
        {"standing still", 1.0, {0, 0, 0}, {1, 1, 1}},
        {"a flat collider", 1.0, {0, -1, 0}, {1, 0, 1}},
        {"heading past", 1.0, {1, 0, 0}, {1, 1, 1}},
        // Inside the collider the look-ahead point is inside too: still no path to avoid.
        {"no look-ahead, inside", 0.0, {0, -1, 0}, {1, 1, 1}, {0, 0.5, 0}},
        {"standing still, inside", 1.0, {0, 0, 0}, {1, 1, 1}, {0, 0.5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetShape(ShapeType::Sphere, c.size);
        avoid.AvoidTime.value = c.avoidTime;
        ParticleRecord& record = Launch(c.position, c.velocity);
        simulation.AdvanceFrames(1);
        EXPECT_EQ(record.acceleration, Vec3{});
        if (c.position.y > 1.0) {  // inside, the collider moves it
            EXPECT_EQ(record.velocity, c.velocity);
        }
    }
}

TEST_F(AvoidActionTest, AFlatObjectColliderLeavesTheAccelerationANumber) {
    // At a size of 0 along y every point maps onto the object's middle plane, inside the cube;
    // a normal taken back to the world would be divided by that 0.
    ObjectFolder folder;
    SetShape(ShapeType::Object, {1, 0, 1});
    ASSERT_TRUE(collision.BoundingShape.LoadShapeObject(folder.WriteCube("cube.lwo").c_str(), simulation.geometryCache));
    ParticleRecord& record = Launch({0, 1.5, 0}, {0, -1, 0});
    simulation.AdvanceFrames(1);
    EXPECT_EQ(record.acceleration, Vec3{});
    EXPECT_TRUE(std::isfinite(record.position.y));
}

}  // namespace
