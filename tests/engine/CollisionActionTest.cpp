#include "engine/CollisionAction.h"

#include <gtest/gtest.h>

#include "tests/engine/ActionTestFixture.h"
#include "tests/engine/ObjectFiles.h"

namespace {

using action_fixtures::ActionTest;

constexpr uint32_t kWhite = 0x00ffffffu;
constexpr uint32_t kHitColor = 0x40302010u;  // red 0x10, green 0x20, blue 0x30, transparency 0x40
constexpr double kFrame = 1.0 / 32.0;

// A still box of half sizes (2, 1, 2) at the origin, its top face at y = 1, and particles
// that fall onto it from above.
class CollisionActionTest : public ActionTest {
protected:
    CollisionActionTest() {
        SetShape(ShapeType::Box, {2, 1, 2});
        collision.Color = kHitColor;
        Activate(collision);
    }
    void SetShape(ShapeType type, const Vec3& size) {
        collision.BoundingShape.shape.SetType(type);
        collision.BoundingShape.Size.SetValues(size.x, size.y, size.z);
    }
    // Starts at time 0 with record 0 alive and white.
    ParticleRecord& Launch(const Vec3& position, const Vec3& velocity) {
        simulation.SetTime(0.0);
        MakeAlive(Record(0), 0.0f, position, velocity);
        Record(0).baseColor = kWhite;
        return Record(0);
    }
    // Record 0's last collision.
    ParticleCollision& LastCollision() { return buffer.Collisions()[0]; }
    uint8_t CollisionWeight(const ParticleRecord& record, int channel) {
        return record.colorLayers[ColorLayerWeightIndex(channel, 0)];
    }

    CollisionAction collision;
};

TEST_F(CollisionActionTest, ABounceOffAStillBoxReflectsByElasticityAndSlowsByRoughness) {
    struct Case {
        double elasticity;
        double roughness;
        Vec3 velocity;
        Vec3 contactPoint;
        Vec3 bounced;
        Vec3 position;
    };
    // Every fall starts at (0.5, 1.25, 0). The path of one frame meets the top face half way
    // (fraction 0.5); the particle then travels on for the other half of the frame. The
    // normal part comes back as -elasticity x vn; friction takes roughness x |vn| off the
    // sliding (at most all of it), and that change is scaled by 1 + elasticity as well.
    const Case cases[] = {
        {0.5, 0.0, {1, -16, 0}, {0.515625, 1, 0}, {1, 8, 0}, {0.53125, 1.125, 0}},
        {0.0, 0.0, {1, -16, 0}, {0.515625, 1, 0}, {1, 0, 0}, {0.53125, 1, 0}},
        {0.5, 1.0, {1, -16, 0}, {0.515625, 1, 0}, {-0.5, 8, 0}, {0.5078125, 1.125, 0}},
        {0.0, 1.0, {1, -16, 0}, {0.515625, 1, 0}, {0, 0, 0}, {0.515625, 1, 0}},
        {0.5, 0.25, {8, -16, 0}, {0.625, 1, 0}, {2, 8, 0}, {0.65625, 1.125, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elasticity " << c.elasticity << ", roughness " << c.roughness);
        collision.Elasticity.value = c.elasticity;
        collision.Roughness.value = c.roughness;
        ParticleRecord& record = Launch({0.5, 1.25, 0}, c.velocity);

        simulation.AdvanceFrames(1);
        EXPECT_EQ(record.velocity, c.bounced);
        EXPECT_EQ(record.position, c.position);
        EXPECT_EQ(LastCollision().collisionTime, static_cast<float>(kFrame));
        EXPECT_EQ(LastCollision().collisionColorDuration, 0.5f);
        EXPECT_EQ(record.finalColor, kHitColor);
        EXPECT_FALSE(IsFrozen(record));
        ASSERT_NE(LastCollision().contact, nullptr);
        EXPECT_EQ(LastCollision().contact->point, c.contactPoint);
        EXPECT_EQ(LastCollision().contact->normal, (Vec3{0, 1, 0}));
        EXPECT_EQ(LastCollision().contact->fraction, 0.5);
    }
}

TEST_F(CollisionActionTest, TheCollisionColourFadesOutOverItsDuration) {
    struct Expected {
        int frame;
        uint8_t weight;
        uint32_t finalColor;
        float duration;
    };
    // Hit at frame 1; at frame k the fade has run x = (k - 1) / 16 of its 0.5 s, and the
    // weight is 255 - trunc(255 x). Past its end the layer is off and the duration 0.
    const Expected expected[] = {
        {1, 255, kHitColor, 0.5f},    {2, 240, 0x3c3c2d1eu, 0.5f}, {9, 128, 0x20978f87u, 0.5f},
        {16, 16, 0x04f2f1f0u, 0.5f},  {17, 0, kWhite, 0.5f},        {18, 0, kWhite, 0.0f},
    };
    ParticleRecord& record = Launch({0.5, 1.25, 0}, {1, -16, 0});
    int frame = 0;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.frame);
        frame = simulation.AdvanceFrames(e.frame - frame);
        for (int c = 0; c < kColorChannelCount; ++c) EXPECT_EQ(CollisionWeight(record, c), e.weight);
        EXPECT_EQ(record.finalColor, e.finalColor);
        EXPECT_EQ(LastCollision().collisionColorDuration, e.duration);
        EXPECT_EQ(LastCollision().collisionTime, static_cast<float>(kFrame));
    }
    // Away from the box since frame 2: no contact is kept.
    EXPECT_EQ(LastCollision().contact, nullptr);
}

TEST_F(CollisionActionTest, OnlyTheFirstContactSetsTheCollisionTimeUnlessEveryContactResetsIt) {
    struct Case {
        double alwaysReset;
        double colorDuration;
        float earlierCollision;  // kNoTime: the first contact
        float time;
        float duration;
        uint32_t finalColor;
    };
    const float frame = static_cast<float>(kFrame);
    const Case cases[] = {
        {0.0, 0.5, kNoTime, frame, 0.5f, kHitColor},
        {0.0, 0.5, 0.0f, 0.0f, 0.0f, kWhite},  // a second contact changes nothing
        {1.0, 0.5, 0.0f, frame, 0.5f, kHitColor},
        {0.0, 0.0, kNoTime, frame, 0.0f, kWhite},  // a time but no colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alwaysReset << " " << c.colorDuration << " " << c.earlierCollision);
        collision.AlwaysResetCollisionAge.value = c.alwaysReset;
        collision.ColorDuration.value = c.colorDuration;
        ParticleRecord& record = Launch({0.5, 1.25, 0}, {1, -16, 0});
        LastCollision().collisionTime = c.earlierCollision;

        simulation.AdvanceFrames(1);
        EXPECT_EQ(LastCollision().collisionTime, c.time);
        EXPECT_EQ(LastCollision().collisionColorDuration, c.duration);
        EXPECT_EQ(record.finalColor, c.finalColor);
        EXPECT_EQ(record.velocity, (Vec3{1, 8, 0}));
    }
}

TEST_F(CollisionActionTest, AParticleLeavingFromInsideIsOnlyPutOntoTheSurface) {
    // From (0, 0.5, 0) to (0, 0.625, 0), inside all along: the nearest face is the top one.
    ParticleRecord& record = Launch({0, 0.5, 0}, {0, 4, 0});
    simulation.AdvanceFrames(1);
    EXPECT_EQ(record.position, (Vec3{0, 1, 0}));
    EXPECT_EQ(record.velocity, (Vec3{0, 4, 0}));
    EXPECT_EQ(LastCollision().collisionTime, static_cast<float>(kFrame));
    EXPECT_EQ(record.finalColor, kHitColor);
}

TEST_F(CollisionActionTest, SpheresAndEllipsoidsBounceFromWhereTheirContactLies) {
    struct Case {
        ShapeType type;
        Vec3 position;
    };
    // Both of radius 1. The sphere's contact carries no fraction, so the particle travels on
    // for the whole frame; the ellipsoid's path meets the surface half way.
    const Case cases[] = {
        {ShapeType::Sphere, {0, 1.25, 0}},
        {ShapeType::Ellipsoid, {0, 1.125, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SetShape(c.type, {1, 1, 1});
        ParticleRecord& record = Launch({0, 1.25, 0}, {0, -16, 0});
        simulation.AdvanceFrames(1);
        EXPECT_EQ(record.position, c.position);
        EXPECT_EQ(record.velocity, (Vec3{0, 8, 0}));
        ASSERT_NE(LastCollision().contact, nullptr);
        EXPECT_EQ(LastCollision().contact->point, (Vec3{0, 1, 0}));
    }
}

TEST_F(CollisionActionTest, AContactOutsideThePathNeverMovesAParticleBackwards) {
    struct Case {
        Vec3 previous;
        Vec3 position;
        Vec3 velocity;
        Vec3 bounced;
        Vec3 travelled;
    };
    // Both paths lie inside the unit ellipsoid, so the line meets the surface off the path: two
    // path lengths ahead of the start, or one behind it. Ahead, the whole path counts as used
    // (a fraction of 2 would send the particle back into the solid); behind, none of it.
    const Case cases[] = {
        {{0, 0.5, 0}, {0, 0.75, 0}, {0, -4, 0}, {0, 2, 0}, {0, 1, 0}},
        {{0, 0.75, 0}, {0, 0.5, 0}, {0, -16, 0}, {0, 8, 0}, {0, 1.25, 0}},
    };
    SetShape(ShapeType::Ellipsoid, {1, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous.y);
        simulation.SetTime(0.0);
        collision.SetTime(kFrame);
        ParticleRecord& record = Record(0);
        MakeAlive(record, 0.0f, c.position, c.velocity);
        record.previousPosition = c.previous;

        collision.ApplyToGroup(buffer);
        EXPECT_EQ(record.velocity, c.bounced);
        EXPECT_EQ(record.position, c.travelled);
        ASSERT_NE(LastCollision().contact, nullptr);
        EXPECT_EQ(LastCollision().contact->point, (Vec3{0, 1, 0}));
        EXPECT_EQ(LastCollision().contact->fraction, 0.0);
    }
}

// A box of half sizes (2, 1, 0.5) at (3, 0, 0) lies along x unturned and along z turned a
// quarter about y; each particle falls 0.5 in the frame. Only a path that ends strictly
// within the box's faces meets it; any other particle keeps its motion and loses its contact.
TEST_F(CollisionActionTest, OnlyAPathEndingWithinThePlacedBoxMeetsIt) {
    const struct {
        const char* name;
        double heading;
        Vec3 start;
        bool meets;
    } cases[] = {
        {"unturned, over the box", 0.0, {4.5, 1.25, 0}, true},
        {"unturned, beside it", 0.0, {3, 1.25, 1.5}, false},
        {"turned, over the box", kPi / 2, {3, 1.25, 1.5}, true},
        {"turned, beside it", kPi / 2, {4.5, 1.25, 0}, false},
        {"ending on the top face", 0.0, {3, 1.5, 0}, false},
        {"ending below the box", 0.0, {3, -1.25, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetShape(ShapeType::Box, {2, 1, 0.5});
        collision.BoundingShape.Position.SetValues(3, 0, 0);
        collision.BoundingShape.Orientation.SetValues(c.heading, 0, 0);
        ParticleRecord& record = Launch(c.start, {0, -16, 0});
        LastCollision().contact = &buffer.ContactSlot(0);

        simulation.AdvanceFrames(1);
        EXPECT_EQ(LastCollision().contact != nullptr, c.meets);
        if (c.meets) {
            EXPECT_GT(record.velocity.y, 0.0);
        } else {
            EXPECT_EQ(record.velocity, (Vec3{0, -16, 0}));
            EXPECT_EQ(record.position, (c.start + Vec3{0, -0.5, 0}));
        }
    }
}

TEST_F(CollisionActionTest, ADegenerateColliderStopsNothing) {
    SetShape(ShapeType::Sphere, {1, 0, 1});  // the radius is 1, but the frame is flat
    ParticleRecord& record = Launch({0, 1.25, 0}, {0, -16, 0});
    LastCollision().contact = &buffer.ContactSlot(0);
    simulation.AdvanceFrames(1);
    EXPECT_EQ(record.position, (Vec3{0, 0.75, 0}));
    EXPECT_EQ(record.velocity, (Vec3{0, -16, 0}));
    EXPECT_TRUE(IsNoTime(LastCollision().collisionTime));
    EXPECT_EQ(LastCollision().contact, nullptr);
}

TEST_F(CollisionActionTest, AStuckParticleRidesWithTheColliderUntilPulledAwayByStickiness) {
    collision.Stickiness.value = 2.0;
    // Hits at 2 units per second and comes back at 1, below the stickiness.
    ParticleRecord& record = Launch({0.5, 1.03125, 0}, {0, -2, 0});
    simulation.AdvanceFrames(1);
    EXPECT_TRUE(IsFrozen(record));
    EXPECT_EQ(collision.StuckCount(), 1u);
    EXPECT_EQ(record.position, (Vec3{0.5, 1, 0}));
    EXPECT_EQ(record.velocity, Vec3{});

    // The box moves 1/32 along x in one frame: 1 unit per second, and the particle with it.
    collision.BoundingShape.Position.X.value = 1.0 / 32;
    simulation.AdvanceFrames(1);
    EXPECT_TRUE(IsFrozen(record));
    EXPECT_EQ(record.position, (Vec3{0.53125, 1, 0}));
    EXPECT_EQ(record.velocity, (Vec3{1, 0, 0}));

    // Now at 3 units per second: the particle's velocity differs from the surface's by 2, and
    // it is let go where it was, keeping its velocity.
    collision.BoundingShape.Position.X.value = 4.0 / 32;
    simulation.AdvanceFrames(1);
    EXPECT_FALSE(IsFrozen(record));
    EXPECT_EQ(collision.StuckCount(), 0u);
    EXPECT_EQ(record.position, (Vec3{0.53125, 1, 0}));
    EXPECT_EQ(record.velocity, (Vec3{1, 0, 0}));
    EXPECT_EQ(LastCollision().contact, nullptr);
}

TEST_F(CollisionActionTest, StuckParticlesAreForgottenWithTheirGroupsLinkOrRecords) {
    collision.Stickiness.value = 2.0;
    const auto stickRecordThree = [&] {
        simulation.SetTime(0.0);
        MakeAlive(Record(3), 0.0f, {0.5, 1.03125, 0}, {0, -2, 0});
        simulation.AdvanceFrames(1);
        ASSERT_EQ(collision.StuckCount(), 1u);
    };

    // Unlinked: let go at once.
    stickRecordThree();
    collision.UnlinkGroup(buffer);
    EXPECT_EQ(collision.StuckCount(), 0u);
    EXPECT_FALSE(IsFrozen(Record(3)));

    // Resized under a stuck particle: its record is gone, and the next sub-step must not
    // reach into the freed records.
    collision.LinkGroup(buffer);
    stickRecordThree();
    buffer.Resize(2);
    MakeAlive(Record(0), 0.0f, {5, 5, 5}, {0, 0, 0});
    simulation.AdvanceFrames(1);
    EXPECT_EQ(collision.StuckCount(), 0u);
    EXPECT_EQ(Record(0).position, (Vec3{5, 5, 5}));
}

// Two slabs as one object: a floor below y = 0 and a ceiling above y = 1/8, each 1 thick and
// 2 wide along x and z.
std::string WriteSlabs(const ObjectFolder& folder) {
    std::vector<Vec3> points;
    std::vector<std::vector<uint16_t>> polygons;
    for (double bottom : {-1.0, 0.125}) {
        const auto first = static_cast<uint16_t>(points.size());
        for (Vec3 p : CubePoints()) points.push_back({p.x, bottom + (p.y + 1) / 2, p.z});
        for (std::vector<uint16_t> polygon : CubePolygons()) {
            for (uint16_t& index : polygon) index += first;
            polygons.push_back(polygon);
        }
    }
    return folder.Write("slabs.lwo", {{MakeChunkId("SRFS"), {'S', 'l', 'a', 'b', 0, 0}}, PointsChunk(points),
                                      PolygonsChunk(polygons)});
}

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

TEST_F(CollisionActionTest, AnObjectColliderBouncesOffTheSolidItsSizeScales) {
    ObjectFolder folder;
    SetShape(ShapeType::Object, {2, 1, 2});
    ASSERT_TRUE(collision.BoundingShape.LoadShapeObject(folder.WriteCube("cube.lwo").c_str(), simulation.geometryCache));

    // The unit cube at size (2, 1, 2) is the still box of the other tests: the same bounce.
    ParticleRecord& record = Launch({0.5, 1.25, 0}, {1, -16, 0});
    simulation.AdvanceFrames(1);
    ExpectNear(record.velocity, {1, 8, 0});
    ExpectNear(record.position, {0.53125, 1.125, 0});
    EXPECT_EQ(record.finalColor, kHitColor);
    ASSERT_NE(LastCollision().contact, nullptr);
    ExpectNear(LastCollision().contact->point, {0.2578125, 1, 0});  // in the object's own space
    EXPECT_NEAR(LastCollision().contact->fraction, 0.5, 1e-12);
}

TEST_F(CollisionActionTest, AnObjectCanBeMetAgainAlongTheRestOfTheSubStep) {
    ObjectFolder folder;
    SetShape(ShapeType::Object, {1, 1, 1});
    ASSERT_TRUE(collision.BoundingShape.LoadShapeObject(WriteSlabs(folder).c_str(), simulation.geometryCache));

    // Falling from 1/16 at 16 per second, the particle meets the floor an eighth of the way
    // along; it comes back at 8 and travels on into the ceiling, which it meets 4/7 of the way
    // along what was left of its path; the fractions multiply to 1/14 of the sub-step. It
    // comes back down at 4 and ends the sub-step between the slabs, at 1/112.
    ParticleRecord& record = Launch({0, 0.0625, 0}, {0, -16, 0});
    simulation.AdvanceFrames(1);
    ExpectNear(record.velocity, {0, -4, 0});
    ExpectNear(record.position, {0, 1.0 / 112, 0});
    ASSERT_NE(LastCollision().contact, nullptr);
    ExpectNear(LastCollision().contact->normal, {0, -1, 0});
    EXPECT_NEAR(LastCollision().contact->fraction, 4.0 / 7, 1e-12);
}

TEST_F(CollisionActionTest, TheSurfaceOfATurningColliderMovesWithItsSpin) {
    ItemFrame& frame = collision.BoundingShape;
    frame.worldPosition = {1, 0, 0};
    frame.velocity = {0, 0, 1};
    frame.angularVelocity = {0, 2, 0};
    // Three units out along z from the axis, turning about y at 2 radians per second.
    EXPECT_EQ(collision.SurfaceVelocity({1, 0, 3}), (Vec3{6, 0, 1}));
}

}  // namespace
