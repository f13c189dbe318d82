#include "engine/ObjectShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/GeometryCache.h"
#include "engine/ItemFrame.h"
#include "engine/Shape.h"
#include "tests/engine/ObjectFiles.h"

namespace {

void ExpectContact(const ContactRecord& contact, const Vec3& point, const Vec3& normal, double fraction,
                   double tolerance = 1e-12) {
    EXPECT_NEAR(contact.point.x, point.x, tolerance);
    EXPECT_NEAR(contact.point.y, point.y, tolerance);
    EXPECT_NEAR(contact.point.z, point.z, tolerance);
    EXPECT_NEAR(contact.normal.x, normal.x, tolerance);
    EXPECT_NEAR(contact.normal.y, normal.y, tolerance);
    EXPECT_NEAR(contact.normal.z, normal.z, tolerance);
    EXPECT_NEAR(contact.fraction, fraction, tolerance);
}

int32_t TreeReferences(GeometryCache& cache, const std::string& path) {
    CollisionTree* tree = cache.GetCollisionTree(path.c_str());
    const int32_t count = tree->refCount - 1;
    cache.ReleaseCollisionTree(tree);
    return count;
}

int32_t PointReferences(GeometryCache& cache, const std::string& path) {
    PointSet* points = cache.GetPoints(path.c_str());
    const int32_t count = points->refCount - 1;
    cache.ReleasePoints(points);
    return count;
}

// The cube from (-1, -1, -1) to (1, 1, 1) with outward faces, loaded as an object shape.
class ObjectShapeTest : public ::testing::Test {
protected:
    ObjectShapeTest() : cubePath(folder.WriteCube("cube.lwo")) {
        shape.SetType(ShapeType::Object);
        EXPECT_TRUE(shape.LoadObject(cubePath.c_str(), cache)) << cache.LastError().Text();
    }

    const ObjectShape& Object() const { return dynamic_cast<const ObjectShape&>(shape.Implementation()); }

    ObjectFolder folder;
    std::string cubePath;
    GeometryCache cache;
    Shape shape;
};

}  // namespace

TEST_F(ObjectShapeTest, LoadingTakesTheTreeAndTheBoxOfThePoints) {
    EXPECT_TRUE(Object().HasTree());
    EXPECT_STREQ(Object().FileName(), cubePath.c_str());
    EXPECT_EQ(Object().center, (Vec3{0, 0, 0}));
    EXPECT_EQ(Object().halfSize, (Vec3{1, 1, 1}));
    EXPECT_DOUBLE_EQ(Object().boundingRadius, std::sqrt(3.0));
    EXPECT_EQ(TreeReferences(cache, cubePath), 1);
    EXPECT_EQ(PointReferences(cache, cubePath), 0);  // the box was all it wanted of the points
}

// Points that all coincide give a box of no size at the origin, wherever they lie.
TEST(ObjectShapeMeshTest, PointsWithoutExtentGiveAnEmptyBoxAtTheOrigin) {
    PointSet points("point.lwo");
    points.points = {{3, -4, 5}, {3, -4, 5}};
    points.ComputeBounds();
    ObjectShape object;
    object.SetMesh(points);
    EXPECT_EQ(object.center, (Vec3{}));
    EXPECT_EQ(object.negatedCenter, (Vec3{}));
    EXPECT_EQ(object.halfSize, (Vec3{}));
}

TEST_F(ObjectShapeTest, AFailedLoadHoldsNothing) {
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"empty name", ""},
        {"missing file", folder.Path("missing.lwo")},
        {"points only", folder.Write("points.lwo", {PointsChunk({{0, 0, 0}, {1, 1, 1}})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(shape.LoadObject(cubePath.c_str(), cache));
        EXPECT_FALSE(shape.LoadObject(c.file.c_str(), cache));
        EXPECT_FALSE(Object().HasTree());
        EXPECT_STREQ(Object().FileName(), "");
        EXPECT_FALSE(shape.Inside({0, 0, 0}, {0, 0, 0}, nullptr));
        EXPECT_EQ(TreeReferences(cache, cubePath), 0);
        const Shape copy(shape);  // nor does a copy
        EXPECT_FALSE(dynamic_cast<const ObjectShape&>(copy.Implementation()).HasTree());
    }

    Shape box;
    box.SetType(ShapeType::Box);
    EXPECT_FALSE(box.LoadObject(cubePath.c_str(), cache));  // only an object shape loads a mesh
}

TEST_F(ObjectShapeTest, ContainsPointsWithinTheMesh) {
    const struct {
        const char* name;
        Vec3 point;
        bool inside;
    } cases[] = {
        {"centre", {0, 0, 0}, true},
        {"near a corner", {0.9, -0.9, 0.9}, true},
        {"on a face", {1, 0, 0}, false},
        {"beyond a face", {0, 1.5, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape.Inside(c.point, c.point, nullptr), c.inside);
    }
}

TEST_F(ObjectShapeTest, AnEnteringMoveMeetsTheFaceItCrossed) {
    ContactRecord contact;
    ASSERT_TRUE(shape.Inside({0, 0, 0.5}, {0, 0, 3}, &contact));
    ExpectContact(contact, {0, 0, 1}, {0, 0, 1}, 1.0 - 0.5 / 2.5);
    ASSERT_TRUE(shape.Inside({-0.5, 0.25, 0}, {-3, 0.25, 0}, &contact));
    ExpectContact(contact, {-1, 0.25, 0}, {-1, 0, 0}, 1.0 - 0.5 / 2.5);
    // Through an edge: between the normals of its two faces, of unit length.
    ASSERT_TRUE(shape.Inside({0, 0, 0}, {2, 2, 0}, &contact));
    ExpectContact(contact, {1, 1, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}, 0.5);
}

TEST_F(ObjectShapeTest, AMoveEndingOnTheSurfaceTouchesThere) {
    ContactRecord contact;
    ASSERT_TRUE(shape.Inside({0, 0, 0.5}, {0, 0, 1}, &contact));
    ExpectContact(contact, {0, 0, 1}, {0, 0, 1}, 0.0);
}

// A particle that was inside already is put back out behind q, along the line of its motion.
TEST_F(ObjectShapeTest, AMoveWithinIsPushedOutBehindItsStart) {
    ContactRecord contact;
    ASSERT_TRUE(shape.Inside({0, 0, 0.5}, {0, 0, 0.2}, &contact));
    ExpectContact(contact, {0, 0, -1}, {0, 0, -1}, -1.2 / 0.3);
    // From near one face towards the other the walk back starts past the whole solid.
    ASSERT_TRUE(shape.Inside({0.9, 0, 0}, {0.8, 0, 0}, &contact));
    ExpectContact(contact, {-1, 0, 0}, {-1, 0, 0}, -1.8 / 0.1, 1e-9);
    // No motion to follow: the contact stays at p, with the normal the point query gave.
    ASSERT_TRUE(shape.Inside({0, 0, 0.5}, {0, 0, 0.5}, &contact));
    ExpectContact(contact, {0, 0, 0.5}, {1, 0, 0}, 1.0);
}

// An L-shaped prism, (0, 0, 0) to (2, 2, 1) less the notch beyond x = 1 and y = 1, its notch
// faces first so that the plane x = 1 runs through the solid below the notch.
TEST(ObjectShapeNotchTest, APieceLyingInAFaceIsNotInside) {
    const std::vector<Vec3> low{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    std::vector<Vec3> points = low;
    for (const Vec3& p : low) points.push_back(p + Vec3{0, 0, 1});
    std::vector<std::vector<uint16_t>> polygons;
    for (uint16_t i : {3, 2, 0, 1, 4, 5}) {
        const auto j = static_cast<uint16_t>((i + 1) % 6);
        polygons.push_back({i, j, static_cast<uint16_t>(j + 6), static_cast<uint16_t>(i + 6)});
    }
    polygons.push_back({5, 4, 3, 2, 1, 0});
    polygons.push_back({6, 7, 8, 9, 10, 11});
    ObjectFolder folder;
    const std::string path = folder.Write("notch.lwo", {PointsChunk(points), PolygonsChunk(polygons)});
    GeometryCache cache;
    ObjectShape object;
    ASSERT_TRUE(object.Load(path.c_str(), cache)) << cache.LastError().Text();

    // From within the solid along x = 1 onto the notch face: the move is inside only up to
    // y = 1, where it reaches the face it then lies in.
    ContactRecord contact;
    ASSERT_TRUE(object.Inside({1, 0.5, 0.5}, {1, 1.5, 0.5}, &contact));
    ExpectContact(contact, {1, 1, 0.5}, {0, 1, 0}, 0.5);
}

TEST_F(ObjectShapeTest, CopiesHoldTheirOwnTreeReference) {
    {
        const Shape copy(shape);
        EXPECT_EQ(copy.Type(), ShapeType::Object);
        EXPECT_TRUE(copy.Inside({0.5, 0, 0}, {0.5, 0, 0}, nullptr));
        EXPECT_EQ(dynamic_cast<const ObjectShape&>(copy.Implementation()).halfSize, (Vec3{1, 1, 1}));
        EXPECT_EQ(TreeReferences(cache, cubePath), 2);
    }
    EXPECT_EQ(TreeReferences(cache, cubePath), 1);
    EXPECT_EQ(PointReferences(cache, cubePath), 0);
    shape.SetType(ShapeType::Sphere);  // the old object lets its tree go
    EXPECT_EQ(TreeReferences(cache, cubePath), 0);
}

TEST_F(ObjectShapeTest, AnObjectFrameAppliesItsSizeInShapeSpace) {
    ItemFrame frame;
    frame.shape.SetType(ShapeType::Object);
    ASSERT_TRUE(frame.LoadShapeObject(cubePath.c_str(), cache));
    frame.Size.SetValues(2, 2, 0);
    frame.Evaluate(0.0);
    EXPECT_EQ(frame.ToShapeSpace({2, 0, 0}), (Vec3{1, 0, 0}));
    EXPECT_EQ(frame.ToShapeSpace({0, 0, 5}), (Vec3{0, 0, 0}));  // a size of 0 gives 0
    EXPECT_EQ(frame.FromShapeSpace({1, 0.5, 0}), (Vec3{2, 1, 0}));

    frame.Size.SetValues(2, 2, 2);
    frame.Position.SetValues(10, 0, 0);
    frame.Evaluate(0.0);
    EXPECT_TRUE(frame.Contains({11.5, 0, 0}));
    EXPECT_FALSE(frame.Contains({12.5, 0, 0}));
}

// A real object: a box from (-1.2, 0, -1.25) to (1.2, 2.35, 1.3), off centre in y and z.
TEST(ObjectShapeFileTest, ARealBoxObjectContainsAndMeetsMoves) {
    const std::filesystem::path file =
        std::filesystem::path(ZD_TESTDATA_DIR) / "lightwave" / "objects" / "bluewithcylindrictexz.lwo";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shared test data at " << file;
    GeometryCache cache;
    ObjectShape object;
    ASSERT_TRUE(object.Load(file.c_str(), cache)) << cache.LastError().Text();
    const double top = 2.3499999046325684;  // as the file's float holds it
    EXPECT_NEAR(object.center.y, top / 2, 1e-12);
    EXPECT_NEAR(object.negatedCenter.z, -0.025, 1e-7);

    EXPECT_TRUE(object.Inside({0, 2.3, 0}, {0, 2.3, 0}, nullptr));
    EXPECT_FALSE(object.Inside({0, -0.1, 0}, {0, -0.1, 0}, nullptr));
    EXPECT_FALSE(object.Inside({1.25, 1, 0}, {1.25, 1, 0}, nullptr));
    ContactRecord contact;
    ASSERT_TRUE(object.Inside({0, 2, 0}, {0, 5, 0}, &contact));
    ExpectContact(contact, {0, top, 0}, {0, 1, 0}, 1.0 - (top - 2.0) / 3.0, 1e-12);
}
