/*
 * Checks how a particle source chooses its points, at random or in order, on solids, object
 * vertices, triangles or image pixels, and which orientation and colour go with them. A source
 * gets its type first, then loads through a geometry cache that the fixture fills from small
 * object files and a host image. RandomPoint leaves its result in the source's own fields, and
 * index carries the place in the sequence from one ordered draw to the next. The exact values
 * expected of random draws depend on global generators, so they hold only from a fresh seed and
 * for an unchanged order of draws.
 */
#include "engine/ParticleSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/GeometryCache.h"
#include "foundation/Random.h"
#include "host/Host.h"
#include "tests/engine/ObjectFiles.h"
#include "tests/host/QuietHost.h"

namespace {

// The default tolerance allows little more than a last-bit difference for values near 1. Results
// that went through a rotation are compared with 1e-12 instead.
void ExpectNear(const Vec3& actual, const Vec3& expected, double tolerance = 1e-15) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Where the orientation turns the +z axis.
Vec3 TurnedZ(const Quaternion& orientation) { return orientation.RotateVector({0, 0, 1}); }

// Both generators start from their initial seeds, as after loading the module. The cache
// holds a four-point quad, two triangles of areas 0.5 (facing +z) and 2 (facing -x), and a
// 3 x 2 image of the host.
class ParticleSourceTest : public ::testing::Test {
protected:
    ParticleSourceTest() : host(QuietHost()) {
        // The generators are global, so without fresh seeds a test's numbers would depend on the
        // tests run before it.
        SetRandomSeed();
        SetRuntimeRandSeed();
        quadPath = folder.Write("quad.lwo", {PointsChunk({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                                             PolygonsChunk({{0, 1, 2, 3}})});
        trianglesPath = folder.Write(
            "triangles.lwo", {PointsChunk({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 2}, {0, 2, 0}}),
                              PolygonsChunk({{0, 1, 2}, {3, 4, 5}})});
        HostImage image{"Strip.png", 3, 2, {}};
        // Red is the pixel's number, counted from the left of the top row, so a colour tells
        // exactly which pixel was taken.
        for (uint8_t i = 0; i < 6; ++i) image.rgb.insert(image.rgb.end(), {static_cast<uint8_t>(i), 100, 200});
        host.Images().Add(image);
        cache.SetGlobalLookup(host.Lookup());
    }

    // The type is set before loading because it decides what LoadFile looks for. A failed load
    // marks the test as failed but still returns the source.
    ParticleSource Loaded(SourceType type, const std::string& name) {
        ParticleSource source;
        source.type = type;
        EXPECT_TRUE(source.LoadFile(name.c_str(), cache)) << cache.LastError().Text();
        return source;
    }

    int32_t PointReferences(const std::string& path) {
        // GetPoints takes a reference of its own, which is subtracted from the count and then
        // given back. The path must name an object that loads, since the pointer is used
        // unchecked.
        PointSet* points = cache.GetPoints(path.c_str());
        const int32_t count = points->refCount - 1;
        cache.ReleasePoints(points);
        return count;
    }

    // Members are destroyed in reverse order, so the cache goes before the host whose lookup it
    // was given. Keep the host declared ahead of it.
    Host host;
    ObjectFolder folder;
    std::string quadPath;
    std::string trianglesPath;
    GeometryCache cache;
};

}  // namespace

TEST_F(ParticleSourceTest, StartsAsARandomVolumeAtTheOrigin) {
    const ParticleSource source;
    EXPECT_EQ(source.type, SourceType::EllipseVolume);
    EXPECT_EQ(source.Size.Values(), (Vec3{1, 1, 1}));
    EXPECT_EQ(source.Ordered.maximum, 1.0);
    EXPECT_EQ(source.UseNormals.value, 0.0);
    EXPECT_EQ(source.index, 0);
    EXPECT_STREQ(source.FileName(), "");
}

// The first point of each solid type from a fresh seed, drawn in the type's fixed order.
TEST_F(ParticleSourceTest, SolidTypesDrawTheirFirstPointsInOrder) {
    // The box volume shows the raw numbers: its coordinates are the first three draws scaled to
    // the range -1 to 1. The box surface uses the same first two as p and q.
    const struct {
        SourceType type;
        Vec3 point;
    } cases[] = {
        {SourceType::EllipseVolume, {0.013739366088342081, -0.18007232634639883, 0.16195498819058815}},
        {SourceType::EllipseSurface, {0.9953376831759336, 0.08443894790436053, 0.046615024689143934}},
        {SourceType::BoxVolume, {-0.5148434022044965, -0.9730608509728037, -0.23372229991188376}},
        // p, q, then face 2: (q, p, -1).
        {SourceType::BoxSurface, {-0.9730608509728037, -0.5148434022044965, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Every case must begin at the same first number, whatever the case before it used up.
        SetRandomSeed();
        ParticleSource source;
        source.type = c.type;
        source.RandomPoint();
        ExpectNear(source.point, c.point);
        EXPECT_EQ(source.pointOrientation, Quaternion{});
        EXPECT_EQ(source.pointColor, 0u);
    }
    // The next box-surface point lies on face 5: (q, -1, p).
    ParticleSource source;
    // No new seed here: the last case above used three numbers, so this point takes the fourth to
    // the sixth. A case added after the box surface would shift it.
    source.type = SourceType::BoxSurface;
    source.RandomPoint();
    ExpectNear(source.point, {-0.8644620542714662, -1, -0.17069461903101513});
}

// Every face of the box surface from the three numbers drawn for it: p, q and the face.
TEST_F(ParticleSourceTest, BoxSurfacePointsLieOnTheFaceDrawn) {
    ParticleSource source;
    source.type = SourceType::BoxSurface;
    bool seen[6] = {};
    for (int32_t seed = 1; seed < 400; ++seed) {
        // The same seed is set twice, first to work out the expected point and then to let the
        // source draw the same numbers. The order p, q, face must match the order in which the
        // source draws.
        SetRandomSeed(seed * 7919);
        const double p = RandomNext() * (2.0 / 2147483647.0) - 1.0;
        const double q = RandomNext() * (2.0 / 2147483647.0) - 1.0;
        // Scaling to 0 to 5, adding 0.5 and truncating gives a face from 0 to 5. From the initial
        // seed the third number is about 0.383 of the range, and 0.383 x 5 + 0.5 = 2.4 gives face
        // 2.
        const int face = static_cast<int>(RandomNext() * (5.0 / 2147483647.0) + 0.5);
        // In index order the faces are +z, +x, -z, -x, +y and -y; p and q swap places from face to
        // face, so the order within each entry matters.
        const Vec3 expected[6] = {{p, q, 1}, {1, q, p}, {q, p, -1}, {-1, p, q}, {p, 1, q}, {q, -1, p}};
        SetRandomSeed(seed * 7919);
        source.RandomPoint();
        ExpectNear(source.point, expected[face]);
        seen[face] = true;
    }
    // A face that no seed reached would leave its entry in the table unchecked.
    for (int face = 0; face < 6; ++face) EXPECT_TRUE(seen[face]) << face;
}

TEST_F(ParticleSourceTest, WithNormalsSolidPointsFaceOutward) {
    ParticleSource source;
    source.UseNormals.value = 1.0;
    source.Evaluate(0.0);
    for (SourceType type : {SourceType::EllipseVolume, SourceType::EllipseSurface, SourceType::BoxVolume}) {
        SCOPED_TRACE(static_cast<int>(type));
        source.type = type;
        source.RandomPoint();
        // For these three types outward is the direction from the centre through the point, even
        // inside the box, where it is not the normal of the nearest face.
        Vec3 outward = source.point;
        outward.Normalize();
        ExpectNear(TurnedZ(source.pointOrientation), outward, 1e-12);
    }
    // Box faces: +z turns onto the face's normal, +y on face 4.
    source.type = SourceType::BoxSurface;
    bool sawTop = false;
    for (int draw = 0; draw < 100; ++draw) {
        source.RandomPoint();
        // Face 4 is recognised by a y of exactly 1. Draws on other faces are passed over, so
        // sawTop makes sure that the check ran at all.
        if (source.point.y != 1.0) continue;
        sawTop = true;
        ExpectNear(TurnedZ(source.pointOrientation), {0, 1, 0}, 1e-12);
    }
    EXPECT_TRUE(sawTop);
}

TEST_F(ParticleSourceTest, AVolumePointNeverLiesBeyondTheUnitBall) {
    // A new source is already an ellipse volume of size 1, so no type is set.
    ParticleSource source;
    for (int draw = 0; draw < 2000; ++draw) {
        source.RandomPoint();
        ASSERT_LE(source.point.Length(), 1.0);
    }
}

TEST_F(ParticleSourceTest, VerticesInOrderWrapAndRestartAfterReset) {
    ParticleSource source = Loaded(SourceType::ObjectVertices, quadPath);
    source.Ordered.value = 1.0;
    const std::vector<Vec3> expected{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}};
    for (const Vec3& point : expected) {
        source.RandomPoint();
        EXPECT_EQ(source.point, point);
    }
    // Six draws on four points leave the third vertex as the next one; only a reset makes the
    // first come up here.
    source.Reset(2.0);
    source.RandomPoint();
    EXPECT_EQ(source.point, (Vec3{0, 0, 0}));
    // An index left from a larger object starts again at the first vertex.
    source.index = 9;
    source.RandomPoint();
    EXPECT_EQ(source.point, (Vec3{0, 0, 0}));
    EXPECT_EQ(source.index, 1);
    source.index = 4;  // one past the last vertex of this one
    source.RandomPoint();
    EXPECT_EQ(source.point, (Vec3{0, 0, 0}));
    EXPECT_EQ(source.index, 1);
}

TEST_F(ParticleSourceTest, RandomVerticesFromAFreshSeedWithTheirRotations) {
    ParticleSource source = Loaded(SourceType::ObjectVertices, quadPath);
    source.UseNormals.value = 1.0;
    source.Evaluate(0.0);
    const int32_t expected[] = {1, 0, 1};
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int32_t index : expected) {
        source.RandomPoint();
        // In random mode index names the vertex just taken, whereas in ordered mode it names the
        // one to take next.
        EXPECT_EQ(source.index, index);
        EXPECT_EQ(source.point, points[index]);
        ExpectNear(TurnedZ(source.pointOrientation), {0, 0, 1}, 1e-12);  // the quad faces +z
    }
}

// Vertices beyond the first 65536 are drawn too, as often as any other.
TEST_F(ParticleSourceTest, RandomVerticesReachEveryPointOfALargeObject) {
    // Each point's x is its own index, so the point shows which vertex was really read.
    std::vector<Vec3> line(70000);
    for (size_t i = 0; i < line.size(); ++i) line[i] = {static_cast<double>(i), 0, 0};
    ParticleSource source = Loaded(SourceType::ObjectVertices, folder.Write("line.lwo", {PointsChunk(line)}));
    for (int draw = 0; draw < 6; ++draw) source.RandomPoint();
    // This lies past 65535: an index cut to 16 bits would come out as 69518 - 65536 = 3982.
    EXPECT_EQ(source.index, 69518);
    EXPECT_EQ(source.point, (Vec3{69518, 0, 0}));
    EXPECT_EQ(source.pointOrientation, Quaternion{});  // points only: no rotations to take
}

// The runtime generator picks the triangle by weight (0.2 and 0.8) and the point on it.
TEST_F(ParticleSourceTest, FacesFromAFreshRuntimeSeedWithTheirFacesRotations) {
    ParticleSource source = Loaded(SourceType::ObjectFaces, trianglesPath);
    source.UseNormals.value = 1.0;
    source.Evaluate(0.0);

    // The first number, 41 of 32767, is about 0.001 and below 0.2, so it picks the first triangle.
    // Its corners get the weights s = 0.5636, t = 0.1933 and the remaining 0.2431, which puts x at
    // t and y at the remainder.
    source.RandomPoint();  // draws 41, 18467, 6334: the first triangle, s = 0.5636, t = 0.1933
    EXPECT_EQ(source.index, 0);
    ExpectNear(source.point, {0.19330424070358276, 0.24311041831970215, 0});
    ExpectNear(TurnedZ(source.pointOrientation), {0, 0, 1}, 1e-12);

    // 26500 of 32767 is about 0.81, past the first triangle's 0.2. Then s = 0.5850 and t = 0.4799
    // add up to more than 1, so they become 0.4150 and 0.5201 and leave 0.0649 for the third
    // corner. The triangle's sides of length 2 double the last two values.
    source.RandomPoint();  // 26500, 19169, 15724: the second, s + t > 1 folded back
    EXPECT_EQ(source.index, 1);
    ExpectNear(source.point, {0, 2 * 0.06488239765167236, 2 * 0.5201269388198853});
    ExpectNear(TurnedZ(source.pointOrientation), {-1, 0, 0}, 1e-12);
}

TEST_F(ParticleSourceTest, FacesInOrderWalkTheTriangles) {
    ParticleSource source = Loaded(SourceType::ObjectFaces, trianglesPath);
    source.Ordered.value = 1.0;
    // These are the values of index after each draw, already moved on to the next triangle and
    // back to 0 after the second.
    const int32_t expectedNext[] = {1, 0, 1};
    for (int32_t next : expectedNext) {
        source.RandomPoint();
        EXPECT_EQ(source.index, next);
        EXPECT_EQ(source.point.x == 0.0, next == 0);  // the second triangle lies in x = 0
    }
}

// Both triangles of a quad take the quad's rotation, whose normal here is along x.
TEST_F(ParticleSourceTest, EveryTriangleOfAPolygonTakesThePolygonsRotation) {
    const std::string wall = folder.Write(
        "wall.lwo", {PointsChunk({{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}), PolygonsChunk({{0, 1, 2, 3}})});
    ParticleSource source = Loaded(SourceType::ObjectFaces, wall);
    // In order, the two draws below take one triangle each; random draws could both land on the
    // same one.
    source.Ordered.value = 1.0;
    source.UseNormals.value = 1.0;
    source.Evaluate(0.0);
    source.RandomPoint();
    const Vec3 first = TurnedZ(source.pointOrientation);
    // Either direction along x is accepted here, but the second triangle must then agree with the
    // first in sign as well.
    EXPECT_NEAR(std::fabs(first.x), 1.0, 1e-12);
    source.RandomPoint();
    ExpectNear(TurnedZ(source.pointOrientation), first, 1e-12);
}

TEST_F(ParticleSourceTest, PixelsInOrderFromTheTopRowWithTheirColours) {
    // The name differs from the stored Strip.png in case only, and the image must still be found.
    ParticleSource source = Loaded(SourceType::Bitmap, "strip.PNG");
    source.Ordered.value = 1.0;
    // Pixels lie 0.001 apart. Columns start at x = 0, while the bottom row of the two lies at y =
    // 0.001 and the top row at 0.002. The seventh entry is the first pixel again, after the wrap.
    const struct {
        double x, y;
    } expected[] = {{0, 0.002}, {0.001, 0.002}, {0.002, 0.002}, {0, 0.001}, {0.001, 0.001}, {0.002, 0.001}, {0, 0.002}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        source.RandomPoint();
        ExpectNear(source.point, {expected[i].x, expected[i].y, 0}, 1e-9);
        // Red 0 to 5 in host order, opaque: the fourth byte is 0.
        EXPECT_EQ(source.pointColor, 0x00C86400u | static_cast<uint32_t>(i % 6));
    }
    EXPECT_EQ(source.index, 1);
}

TEST_F(ParticleSourceTest, RandomPixelsFromAFreshSeed) {
    ParticleSource source = Loaded(SourceType::Bitmap, "Strip.png");
    const uint32_t expectedColumns[] = {0, 1, 2};  // all three in the top row
    // Within the top row the red value equals the column, so x alone gives both the expected place
    // and the colour.
    for (uint32_t x : expectedColumns) {
        source.RandomPoint();
        ExpectNear(source.point, {x * 0.001, 0.002, 0}, 1e-9);
        EXPECT_EQ(source.pointColor, 0x00C86400u | x);
    }
}

TEST_F(ParticleSourceTest, LoadFileTakesWhatTheTypeNeedsOrNothing) {
    const struct {
        const char* name;
        SourceType type;
        std::string file;
    } failures[] = {
        {"empty name", SourceType::ObjectVertices, ""},
        {"missing object", SourceType::ObjectVertices, folder.Path("missing.lwo")},
        {"faces of an image name", SourceType::ObjectFaces, "Strip.png"},
        {"faces of points only", SourceType::ObjectFaces, folder.Write("points.lwo", {PointsChunk({{1, 2, 3}})})},
        {"unknown image", SourceType::Bitmap, "Other.png"},
        {"a solid type", SourceType::BoxVolume, quadPath},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        // Each case starts from a source that already holds the quad, so a failed load must also
        // let go of the old object and its name.
        ParticleSource source = Loaded(SourceType::ObjectVertices, quadPath);
        source.type = c.type;
        EXPECT_FALSE(source.LoadFile(c.file.c_str(), cache));
        EXPECT_STREQ(source.FileName(), "");
        EXPECT_EQ(PointReferences(quadPath), 0);
        // A solid type needs no file and would draw a real random point, so the check for the
        // origin below does not apply to it.
        if (c.type == SourceType::BoxVolume) continue;
        source.RandomPoint();
        EXPECT_EQ(source.point, (Vec3{}));
    }
}

TEST_F(ParticleSourceTest, CopiesHoldTheirOwnReferences) {
    ParticleSource source = Loaded(SourceType::ObjectVertices, quadPath);
    source.Ordered.value = 1.0;
    source.RandomPoint();
    {
        const ParticleSource copy(source);
        // One reference belongs to the source and one to the copy; PointReferences leaves out its
        // own.
        EXPECT_EQ(PointReferences(quadPath), 2);
        EXPECT_STREQ(copy.FileName(), quadPath.c_str());
        EXPECT_EQ(copy.index, 1);
        EXPECT_EQ(copy.Ordered.value, 1.0);
    }
    EXPECT_EQ(PointReferences(quadPath), 1);
    // Loading an empty name is how a source gives up its object, which drops the last reference.
    source.LoadFile("", cache);
    EXPECT_EQ(PointReferences(quadPath), 0);
}

TEST_F(ParticleSourceTest, PlacementMovesWithItsPositionAndResetStopsIt) {
    ParticleSource source;
    source.Position.SetValues(1, 2, 3);
    // The source moves from the origin to (1, 2, 3) in half a time unit, so its velocity is that
    // distance divided by 0.5.
    source.Evaluate(0.5);
    EXPECT_EQ(source.worldPosition, (Vec3{1, 2, 3}));
    ExpectNear(source.velocity, {2, 4, 6}, 1e-12);
    EXPECT_EQ(source.worldMatrix.TransformPoint({1, 0, 0}), (Vec3{2, 2, 3}));
    source.index = 4;
    // Reset to the same time evaluates the placement without a move, so the velocity is zero while
    // the position stays. It also starts the ordered sequence over, which the 4 set above makes
    // visible.
    source.Reset(0.5);
    EXPECT_EQ(source.velocity, (Vec3{}));
    EXPECT_EQ(source.index, 0);
    EXPECT_EQ(source.worldPosition, (Vec3{1, 2, 3}));
}

// A real object's vertices and faces: a sphere of 266 points and 288 triangles.
TEST(ParticleSourceFileTest, ARealSphereGivesItsVerticesAndPointsOnItsFaces) {
    const std::filesystem::path file =
        std::filesystem::path(ZD_TESTDATA_DIR) / "lightwave" / "objects" / "sphere_with_mat_gloss_10pc.lwo";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shared test data at " << file;
    GeometryCache cache;
    ParticleSource vertices;
    vertices.type = SourceType::ObjectVertices;
    vertices.Ordered.value = 1.0;
    ASSERT_TRUE(vertices.LoadFile(file.c_str(), cache)) << cache.LastError().Text();
    PointSet* points = cache.GetPoints(file.c_str());
    // One draw more than there are points, so the last one checks the wrap to the first vertex.
    for (int32_t i = 0; i < points->Count() + 1; ++i) {
        vertices.RandomPoint();
        ASSERT_EQ(vertices.point, points->points[i % points->Count()]);
    }
    cache.ReleasePoints(points);

    ParticleSource faces;
    faces.type = SourceType::ObjectFaces;
    ASSERT_TRUE(faces.LoadFile(file.c_str(), cache));
    for (int draw = 0; draw < 200; ++draw) {
        faces.RandomPoint();
        // A point on a triangle is a weighted mean of its corners, so no draw can leave the
        // extents of the object. The x limit has a small allowance for rounding.
        ASSERT_LE(std::fabs(faces.point.x), 2.1500001);
        ASSERT_LE(std::fabs(faces.point.y), 2.1);
    }
}
