/*
 * Writes small LightWave objects to a folder, asks the geometry cache for the sets built from them
 * and compares the results with values worked out by hand. A test takes references with the Get
 * calls, checks contents and reference counts, and gives the references back with the matching
 * Release calls. Polygon and triangle sets share one point set per file, so many checks follow
 * that set's count. Files are rewritten under the same path, with references held or gone, to show
 * whether the cache still answers from memory or reads again. The tests on shared data skip
 * themselves when that data is absent.
 */
#include "engine/GeometryCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Matrix.h"
#include "host/Host.h"
#include "tests/engine/ObjectFiles.h"
#include "tests/engine/TestMeshes.h"
#include "tests/host/QuietHost.h"

namespace {

// Allows for rounding in the square roots and rotations behind unit vectors. Results made of
// exactly representable numbers are compared with EXPECT_EQ instead.
constexpr double kTolerance = 1e-12;

// The tolerance is absolute and applies to each component separately. EXPECT lets all three
// components report, and the text names the loop step that failed.
void ExpectNear(const Vec3& actual, const Vec3& expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Weights are shares of the total area, so a non-empty set should sum to about 1. The sum is kept
// in float, so rounding grows with the number of triangles and callers choose their tolerance
// accordingly.
float WeightSum(const TriangleSet& set) {
    float sum = 0.0f;
    for (const Triangle& triangle : set.triangles) sum += triangle.weight;
    return sum;
}

// Looks for a part of the message, so a test fixes the words that matter and leaves the rest free.
bool HasText(const String& text, const std::string& part) { return std::string(text.Text()).find(part) != std::string::npos; }

// GoogleTest builds a new fixture for each test, so no entry or count carries over from one to the
// next. Members are destroyed in reverse order: the cache goes before the folder its files were
// written to.
class GeometryCacheTest : public ::testing::Test {
protected:
    ObjectFolder folder;
    GeometryCache cache;
};

TEST_F(GeometryCacheTest, LoadsTheCube) {
    const std::string path = folder.WriteCube("cube.lwo");
    PointSet* points = cache.GetPoints(path.c_str());
    ASSERT_NE(points, nullptr) << cache.LastError().Text();
    // The order matters as well as the values, because polygons refer to points by index.
    EXPECT_EQ(points->points, CubePoints());
    EXPECT_EQ(points->center, (Vec3{0, 0, 0}));
    EXPECT_EQ(points->halfSize, (Vec3{1, 1, 1}));

    PolygonSet* polygons = cache.GetPolygons(path.c_str());
    ASSERT_NE(polygons, nullptr);
    EXPECT_EQ(polygons->Count(), 6);
    // This compares pointers: the polygons must use the very point set handed out above, not an
    // equal copy.
    EXPECT_EQ(polygons->pointSet, points);

    // Every face of the cube has the same area, so all twelve triangles weigh 1/12.
    TriangleSet* triangles = cache.GetTriangles(path.c_str());
    ASSERT_NE(triangles, nullptr);
    ASSERT_EQ(triangles->Count(), 12);
    // The total adds up cross product lengths, which are twice the triangle areas. The cube has
    // edges of length 2, so its surface is 6 * 4 = 24 and the total is 48. The factor cancels when
    // a weight is formed: 4 / 48 = 1/12.
    EXPECT_EQ(triangles->totalArea, 48.0f);
    for (const Triangle& triangle : triangles->triangles) EXPECT_FLOAT_EQ(triangle.weight, 1.0f / 12.0f);
    // Triangles come out in polygon order, two for each quad: face 4 gives triangles 8 and 9.
    for (int32_t face = 0; face < 6; ++face) {
        EXPECT_EQ(triangles->triangles[2 * face].polygon, face);
        EXPECT_EQ(triangles->triangles[2 * face + 1].polygon, face);
    }
    EXPECT_EQ(triangles->pointSet, points);

    cache.ReleaseTriangles(triangles);
    cache.ReleasePolygons(polygons);
    cache.ReleasePoints(points);
}

TEST_F(GeometryCacheTest, GivesUnitNormalsAndTheRotationsOntoThem) {
    const std::string path = folder.WriteCube("cube.lwo");
    // This is the order in which the cube file lists its faces. Normals and rotations are indexed
    // by polygon, so changing the face order of the cube means changing this list.
    const std::vector<Vec3> axes{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    VectorSet* faceNormals = cache.GetFaceNormals(path.c_str());
    RotationSet* faceRotations = cache.GetFaceRotations(path.c_str());
    VectorSet* vertexNormals = cache.GetVertexNormals(path.c_str());
    RotationSet* vertexRotations = cache.GetVertexRotations(path.c_str());
    // Stops the test before a null pointer is used below. A fatal check is needed because EXPECT
    // would carry on into the loops.
    ASSERT_TRUE(faceNormals && faceRotations && vertexNormals && vertexRotations) << cache.LastError().Text();
    EXPECT_EQ(faceNormals->vectors, axes);
    ASSERT_EQ(faceRotations->Count(), 6);
    for (int i = 0; i < 6; ++i) {
        // A rotation is judged by where it takes the z axis. The turn about the normal itself is
        // left open, since many rotations lead to the same direction. The face along -z is the
        // special case: it needs a half turn, for which the cross product of the two directions is
        // zero and gives no axis.
        const Vec3 z = faceRotations->rotations[i].ToMatrix3().TransformVector({0, 0, 1});
        ExpectNear(z, axes[i], kTolerance, "face " + std::to_string(i));
    }
    // Each corner of the cube touches three faces: its normal points straight out of it.
    ASSERT_EQ(vertexNormals->Count(), 8);
    ASSERT_EQ(vertexRotations->Count(), 8);
    for (int i = 0; i < 8; ++i) {
        // The three axis normals that meet at a corner add up to the corner's own coordinates,
        // such as (1, 1, 1). Its length is the square root of 3, so dividing by that gives the
        // unit normal.
        const Vec3 corner = CubePoints()[i] / std::sqrt(3.0);
        ExpectNear(vertexNormals->vectors[i], corner, kTolerance, "vertex " + std::to_string(i));
        const Vec3 z = vertexRotations->rotations[i].ToMatrix3().TransformVector({0, 0, 1});
        ExpectNear(z, corner, kTolerance, "vertex rotation " + std::to_string(i));
    }
    cache.ReleaseVertexRotations(vertexRotations);
    cache.ReleaseVertexNormals(vertexNormals);
    cache.ReleaseFaceRotations(faceRotations);
    cache.ReleaseFaceNormals(faceNormals);
}

TEST_F(GeometryCacheTest, BuildsTheCollisionTreeOfTheCube) {
    const std::string path = folder.WriteCube("cube.lwo");
    CollisionTree* tree = cache.GetCollisionTree(path.c_str());
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->root, nullptr);
    EXPECT_EQ(tree->root->ClassifyPoint({0, 0, 0}).where, PointClass::Inside);
    EXPECT_EQ(tree->root->ClassifyPoint({0, 0, 1.5}).where, PointClass::Outside);
    // The point lies in the plane y = 1 and within that face, so it is neither inside nor outside,
    // and the classification also gives the normal of the face it touches.
    const PointClassification onTop = tree->root->ClassifyPoint({0.2, 1, 0.3});
    EXPECT_EQ(onTop.where, PointClass::Surface);
    ASSERT_NE(onTop.normal, nullptr);
    // The normal is reached through a pointer, so it is read while the tree is still held.
    EXPECT_EQ(*onTop.normal, (Vec3{0, 1, 0}));
    cache.ReleaseCollisionTree(tree);
}

// A quad and a triangle share the weight; a two-point polygon has no area, no triangle, a zero
// normal and no plane in the tree; a point used by no polygon with an area has a zero normal.
TEST_F(GeometryCacheTest, HandlesMixedPolygons) {
    // Point 5 is used by the two-point polygon alone. Point 4 is shared by that polygon and the
    // upright triangle, and point 0 by the quad and the triangle.
    const std::string path = folder.Write(
        "mixed.lwo", {PointsChunk({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 1}, {5, 5, 5}}),
                      PolygonsChunk({{0, 1, 2, 3}, {5, 4}, {0, 1, 4}})});
    TriangleSet* triangles = cache.GetTriangles(path.c_str());
    VectorSet* faceNormals = cache.GetFaceNormals(path.c_str());
    VectorSet* vertexNormals = cache.GetVertexNormals(path.c_str());
    CollisionTree* tree = cache.GetCollisionTree(path.c_str());
    ASSERT_TRUE(triangles && faceNormals && vertexNormals && tree) << cache.LastError().Text();

    ASSERT_EQ(triangles->Count(), 3);
    // These are doubled areas: the 2 x 2 quad is cut into two triangles that count 4 each, and the
    // upright triangle, with legs 2 and 1, counts 2. Its weight is therefore 2 / 10 = 0.2.
    EXPECT_EQ(triangles->totalArea, 4.0f + 4.0f + 2.0f);
    EXPECT_FLOAT_EQ(WeightSum(*triangles), 1.0f);
    EXPECT_EQ(triangles->triangles[2].points, (std::array<int32_t, 3>{0, 1, 4}));
    // The two-point polygon gives no triangle but keeps its number, so the third triangle belongs
    // to polygon 2, not 1.
    EXPECT_EQ(triangles->triangles[2].polygon, 2);
    EXPECT_FLOAT_EQ(triangles->triangles[2].weight, 0.2f);
    // There is one normal per polygon, including the one without area, so that index i still means
    // polygon i.
    EXPECT_EQ(faceNormals->vectors, (std::vector<Vec3>{{0, 0, 1}, {0, 0, 0}, {0, -1, 0}}));
    EXPECT_EQ(vertexNormals->vectors[5], (Vec3{0, 0, 0}));
    // The normals (0, 0, 1) and (0, -1, 0) count equally here although the quad has four times the
    // area of the triangle. Weighting by area would tilt the result towards z.
    ExpectNear(vertexNormals->vectors[0], Vec3{0, -1, 1} / std::sqrt(2.0), kTolerance, "vertex 0");
    // One node stands for the plane z = 0 of the quad and one for the plane y = 0 of the triangle.
    EXPECT_EQ(tree->root->CountNodes(), 2u);

    cache.ReleaseCollisionTree(tree);
    cache.ReleaseVertexNormals(vertexNormals);
    cache.ReleaseFaceNormals(faceNormals);
    cache.ReleaseTriangles(triangles);
}

TEST_F(GeometryCacheTest, GivesZeroBoundsForAnObjectWithoutPoints) {
    const std::string path = folder.Write("empty.lwo", {PointsChunk({}), PolygonsChunk({})});
    PointSet* points = cache.GetPoints(path.c_str());
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->Count(), 0);
    // With no points there is no lowest or highest coordinate to take a middle from, so both
    // values must come out as plain zeros.
    EXPECT_EQ(points->center, (Vec3{0, 0, 0}));
    EXPECT_EQ(points->halfSize, (Vec3{0, 0, 0}));
    cache.ReleasePoints(points);

    // No polygon gives a triangle: an empty set, nothing to divide.
    TriangleSet* triangles = cache.GetTriangles(path.c_str());
    ASSERT_NE(triangles, nullptr);
    EXPECT_EQ(triangles->Count(), 0);
    cache.ReleaseTriangles(triangles);
}

TEST_F(GeometryCacheTest, SharesOneEntryPerFileWhateverTheLetterCase) {
    const std::string path = folder.WriteCube("Cube.lwo");
    std::string upper = path;
    // The last 8 characters are exactly the file name, so the folder keeps its spelling. Where
    // file names are case-sensitive, no file has this name, and the second request can succeed
    // only through the entry already held.
    upper.replace(upper.size() - 8, 8, "CUBE.LWO");
    PointSet* first = cache.GetPoints(path.c_str());
    PointSet* second = cache.GetPoints(upper.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->refCount, 2);
    // The entry keeps the spelling of the request that created it; the later one in capitals does
    // not replace it.
    EXPECT_EQ(first->fileName, path.c_str());
    cache.ReleasePoints(second);
    EXPECT_EQ(first->refCount, 1);
    cache.ReleasePoints(first);
}

// What an entry holds is read once: an edited file is read again only after the last
// reference to the old entry is gone.
TEST_F(GeometryCacheTest, RereadsAFileOnlyAfterTheLastRelease) {
    const std::string path = folder.WriteCube("cube.lwo");
    PointSet* first = cache.GetPoints(path.c_str());
    PointSet* second = cache.GetPoints(path.c_str());
    // The file now holds one point while two references to the old eight are out.
    folder.Write("cube.lwo", {PointsChunk({{3, 3, 3}})});
    cache.ReleasePoints(first);
    PointSet* third = cache.GetPoints(path.c_str());
    // One reference was given back, but the second still keeps the entry alive, so this request
    // gets the old eight points and not the one now in the file.
    EXPECT_EQ(third->Count(), 8);
    cache.ReleasePoints(third);
    cache.ReleasePoints(second);

    PointSet* reread = cache.GetPoints(path.c_str());
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->points, (std::vector<Vec3>{{3, 3, 3}}));
    cache.ReleasePoints(reread);
    cache.ReleasePoints(reread);  // no longer listed: nothing happens
}

// The polygon and triangle sets hold the points they index and give them back when they go,
// so an object edited and reloaded is read whole again.
TEST_F(GeometryCacheTest, DerivedSetsGiveTheirPointsBack) {
    const std::string path = folder.WriteCube("cube.lwo");
    TriangleSet* triangles = cache.GetTriangles(path.c_str());
    ASSERT_NE(triangles, nullptr);
    // The triangle set is the one holder left: whatever else the load used on the way has given
    // its reference back.
    EXPECT_EQ(triangles->pointSet->refCount, 1);
    cache.ReleaseTriangles(triangles);

    std::vector<Vec3> more = CubePoints();
    more.push_back({0, 0, 3});
    // Index 8 exists only among the nine new points. If the release above had left the old eight
    // points in the cache, this polygon would be refused.
    folder.Write("cube.lwo", {PointsChunk(more), PolygonsChunk({{4, 5, 8}})});
    PolygonSet* polygons = cache.GetPolygons(path.c_str());
    ASSERT_NE(polygons, nullptr) << cache.LastError().Text();
    EXPECT_EQ(polygons->pointSet->Count(), 9);
    cache.ReleasePolygons(polygons);
}

TEST_F(GeometryCacheTest, ReleasingPolygonsLeavesPointsOthersHold) {
    const std::string path = folder.WriteCube("cube.lwo");
    PointSet* points = cache.GetPoints(path.c_str());
    PolygonSet* polygons = cache.GetPolygons(path.c_str());
    // One reference belongs to this test and one to the polygon set. Releasing the polygons must
    // give back theirs and no more.
    EXPECT_EQ(points->refCount, 2);
    cache.ReleasePolygons(polygons);
    EXPECT_EQ(points->refCount, 1);
    EXPECT_EQ(points->Count(), 8);
    cache.ReleasePoints(points);
}

// While old points are still held, polygons of an edited file are checked against them, not
// against the file's own point count, and refused when they reach beyond.
TEST_F(GeometryCacheTest, RefusesPolygonsThatIndexBeyondTheHeldPoints) {
    const std::string path = folder.WriteCube("cube.lwo");
    PointSet* points = cache.GetPoints(path.c_str());
    std::vector<Vec3> more = CubePoints();
    more.push_back({0, 0, 3});
    // The file is consistent in itself: it has nine points, so index 8 is valid there. The held
    // set has eight, with indices 0 to 7, and that is the set the polygons would point into.
    folder.Write("cube.lwo", {PointsChunk(more), PolygonsChunk({{4, 5, 8}})});
    EXPECT_EQ(cache.GetPolygons(path.c_str()), nullptr);
    EXPECT_TRUE(HasText(cache.LastError(), "uses point 8, but the object has 8 points")) << cache.LastError().Text();
    // The refused load had to take the points to check against them, so it must also give that
    // reference back.
    EXPECT_EQ(points->refCount, 1);
    cache.ReleasePoints(points);
}

TEST_F(GeometryCacheTest, FailsTrianglesOfNoAreaAndKeepsNothing) {
    // All four points lie on one line, so every cross product is zero and no weight could be
    // formed by dividing by the total. This is an error, unlike an object without polygons, which
    // gives an empty set.
    const std::string path = folder.Write(
        "flat.lwo", {PointsChunk({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), PolygonsChunk({{0, 1, 2}, {0, 1, 2, 3}})});
    EXPECT_EQ(cache.GetTriangles(path.c_str()), nullptr);
    EXPECT_TRUE(HasText(cache.LastError(), path + ": the polygons have no measurable area")) << cache.LastError().Text();

    // Nothing of the failed load stays: the mended file is read from scratch.
    folder.Write("flat.lwo", {PointsChunk({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), PolygonsChunk({{0, 1, 2}})});
    TriangleSet* triangles = cache.GetTriangles(path.c_str());
    ASSERT_NE(triangles, nullptr) << cache.LastError().Text();
    EXPECT_EQ(triangles->Count(), 1);
    // A count of 2 here would mean that the failed attempt still held the points.
    EXPECT_EQ(triangles->pointSet->refCount, 1);
    cache.ReleaseTriangles(triangles);
}

// Every getter fails for a file that is not an LWOB object, and nothing is kept.
TEST_F(GeometryCacheTest, EveryGetterFailsCleanlyForAFaultyFile) {
    const std::string path = folder.Write("box.lwo", {PointsChunk({{0, 0, 0}}), PolygonsChunk({{0}})},
                                          MakeChunkId("LWO2"));
    EXPECT_EQ(cache.GetPoints(path.c_str()), nullptr);
    EXPECT_TRUE(HasText(cache.LastError(), path + ": a FORM of type LWO2")) << cache.LastError().Text();
    EXPECT_EQ(cache.GetPolygons(path.c_str()), nullptr);
    EXPECT_EQ(cache.GetTriangles(path.c_str()), nullptr);
    EXPECT_EQ(cache.GetFaceNormals(path.c_str()), nullptr);
    EXPECT_EQ(cache.GetFaceRotations(path.c_str()), nullptr);
    EXPECT_EQ(cache.GetVertexNormals(path.c_str()), nullptr);
    EXPECT_EQ(cache.GetVertexRotations(path.c_str()), nullptr);
    EXPECT_EQ(cache.GetCollisionTree(path.c_str()), nullptr);
    EXPECT_EQ(cache.GetPoints(folder.Path("missing.lwo").c_str()), nullptr);

    // A sound cube now takes the same path. If any of the failures above had been remembered under
    // that name, the tree could not be built.
    folder.WriteCube("box.lwo");
    CollisionTree* tree = cache.GetCollisionTree(path.c_str());
    ASSERT_NE(tree, nullptr);
    cache.ReleaseCollisionTree(tree);
}

// Each malformed fixture fails every derived entry, leaving nothing half-built behind.
TEST_F(GeometryCacheTest, MalformedFixturesGiveNoEntries) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZD_MALFORMED_DIR) / "object")) {
        const std::string path = entry.path().string();
        EXPECT_EQ(cache.GetTriangles(path.c_str()), nullptr) << path;
        EXPECT_EQ(cache.GetVertexRotations(path.c_str()), nullptr) << path;
        EXPECT_EQ(cache.GetCollisionTree(path.c_str()), nullptr) << path;
        // The message must name the file, so that a failure can be traced to its object.
        EXPECT_TRUE(HasText(cache.LastError(), path)) << cache.LastError().Text();
    }
}

// The triangles of CrossingSoup(n) as an object.
std::string WriteSoup(ObjectFolder& folder, const std::string& name, int n) {
    std::vector<Vec3> points;
    std::vector<std::vector<uint16_t>> triangles;
    for (const TestFace& face : CrossingSoup(n)) {
        // Taken before the insertion, while the size is still the index of this face's first
        // corner.
        const auto first = static_cast<uint16_t>(points.size());
        points.insert(points.end(), face.points.begin(), face.points.end());
        triangles.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
    }
    return folder.Write(name, {PointsChunk(points), PolygonsChunk(triangles)});
}

// Unbounded, this soup's tree grows to some 35 times its budget of nodes (BspNodeTest shows a
// smaller one over it); bounded, the build stops and says why, and the object still gives its
// points and triangles.
TEST_F(GeometryCacheTest, ACrossingSoupIsTooComplexForACollisionTreeButStillLoads) {
    const std::string path = WriteSoup(folder, "soup.lwo", 600);
    EXPECT_EQ(cache.GetCollisionTree(path.c_str()), nullptr);
    EXPECT_TRUE(HasText(cache.LastError(), path + ": too complex for a collision tree")) << cache.LastError().Text();
    // Triangles do not depend on the tree, so the failed build must leave the points and polygons
    // of the file usable.
    TriangleSet* triangles = cache.GetTriangles(path.c_str());
    ASSERT_NE(triangles, nullptr);
    EXPECT_EQ(triangles->Count(), 600);
    cache.ReleaseTriangles(triangles);
}

using ProgressCall = std::tuple<std::string, int32_t, int32_t, int32_t>;

// A row of n quads 1 x 1 in the plane z = 0.
std::string WriteStrip(ObjectFolder& folder, const std::string& name, uint16_t n) {
    std::vector<Vec3> points;
    std::vector<std::vector<uint16_t>> quads;
    for (uint16_t i = 0; i <= n; ++i) {
        points.push_back({static_cast<double>(i), 0, 0});
        points.push_back({static_cast<double>(i), 1, 0});
    }
    for (uint16_t i = 0; i < n; ++i)
        quads.push_back({static_cast<uint16_t>(2 * i), static_cast<uint16_t>(2 * i + 2),
                         static_cast<uint16_t>(2 * i + 3), static_cast<uint16_t>(2 * i + 1)});
    return folder.Write(name, {PointsChunk(points), PolygonsChunk(quads)});
}

TEST_F(GeometryCacheTest, ReportsProgressWhileBuildingALargeCollisionTree) {
    std::vector<ProgressCall> calls;
    cache.progress = [&](const char* text, int32_t position, int32_t minimum, int32_t maximum) {
        calls.emplace_back(text, position, minimum, maximum);
    };
    // 100 and 101 polygons lie on either side of the limit above which the start of a build is
    // announced.
    const std::string small = WriteStrip(folder, "small.lwo", 100);
    const std::string large = WriteStrip(folder, "Large.lwo", 101);
    CollisionTree* smallTree = cache.GetCollisionTree(small.c_str());
    EXPECT_EQ(calls, (std::vector<ProgressCall>{{"Collision Structure Done", 0, 0, 0}}));
    calls.clear();
    CollisionTree* largeTree = cache.GetCollisionTree(large.c_str());
    // The opening report gives the file name without its folder, and its range ends at the number
    // of polygons. The closing report comes for small objects too.
    EXPECT_EQ(calls, (std::vector<ProgressCall>{{"Building collision structure for Large.lwo...", 0, 0, 101},
                                                {"Collision Structure Done", 0, 0, 0}}));
    calls.clear();
    EXPECT_EQ(cache.GetCollisionTree(large.c_str()), largeTree);  // shared, not built again
    EXPECT_TRUE(calls.empty());
    // The large tree was requested twice, so it takes two releases to let it go.
    cache.ReleaseCollisionTree(largeTree);
    cache.ReleaseCollisionTree(largeTree);
    cache.ReleaseCollisionTree(smallTree);
    // The callback refers to the local list of calls, while the cache lives on until the fixture
    // is destroyed. Clearing it keeps the cache from calling into a list that is gone.
    cache.progress = nullptr;
}

// Self-crossing outlines need new vertices, which the cache does not make: the tessellator's
// complaint goes to the debug output and the polygon adds no triangle.
std::vector<std::string> gDebugTexts;
// Passed to the cache as a plain function, which cannot capture a local list, so the texts are
// collected in a global one. Each is copied into a string and no longer depends on the caller's
// buffer.
void RecordDebugText(const char* text) { gDebugTexts.emplace_back(text); }

TEST_F(GeometryCacheTest, TracesTessellationErrorsToTheDebugOutput) {
    // The global list outlives a test, so texts from an earlier run must go first.
    gDebugTexts.clear();
    cache.SetDebugOutput(RecordDebugText);
    // The first outline goes from (0, 0) to (2, 2) and from (2, 0) to (0, 2). These edges cross at
    // (1, 1), which is not among the object's points. The second polygon is an ordinary triangle,
    // there to show that work goes on after the error.
    const std::string path = folder.Write(
        "bow-tie.lwo", {PointsChunk({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}}),
                        PolygonsChunk({{0, 1, 2, 3}, {4, 5, 6}})});
    TriangleSet* triangles = cache.GetTriangles(path.c_str());
    ASSERT_NE(triangles, nullptr);
    EXPECT_EQ(triangles->Count(), 1);
    EXPECT_EQ(triangles->triangles[0].polygon, 1);
    EXPECT_EQ(gDebugTexts, (std::vector<std::string>{"Tessellation Error: need combine callback"}));
    cache.ReleaseTriangles(triangles);
}

// The host belongs to the derived fixture, so it is destroyed before the inherited cache. A test
// that connects the two should disconnect them before it ends.
class GeometryCacheImageTest : public GeometryCacheTest {
protected:
    Host host{QuietHost()};
};

TEST_F(GeometryCacheImageTest, PacksTheHostImagesPixels) {
    HostImage image{"Pattern.png", 2, 3, {}};
    // Red differs from pixel to pixel, as 0, 10, 20 and so on, so a pixel in the wrong place
    // shows. Green and blue are unequal constants that reveal swapped channels.
    for (uint8_t i = 0; i < 6; ++i) image.rgb.insert(image.rgb.end(), {static_cast<uint8_t>(10 * i), 1, 200});
    // Added first, so a lookup that took the first image without comparing names would return the
    // wrong one.
    host.Images().Add({"Decoy.png", 1, 1, {0, 0, 0}});
    host.Images().Add(image);
    cache.SetGlobalLookup(host.Lookup());

    ImagePixels* pixels = cache.GetImage("pattern.PNG");
    ASSERT_NE(pixels, nullptr) << cache.LastError().Text();
    EXPECT_EQ(pixels->width, 2);
    EXPECT_EQ(pixels->height, 3);
    EXPECT_EQ(pixels->pixelSize, 0.001f);
    ASSERT_EQ(pixels->pixels.size(), 6u);
    // The packing is alpha, blue, green, red from the highest byte down, with alpha filled in as
    // FF because the host's pixels have none. Red 0, green 1 and blue 200 give FF C8 01 00.
    EXPECT_EQ(pixels->pixels[0], 0xFFC80100u);
    EXPECT_EQ(pixels->pixels[1 * 2 + 1], 0xFFC8011Eu);  // (1, 1): the fourth pixel of the host's rows
    // The other spelling finds the same entry and adds a reference, hence the two releases that
    // follow.
    EXPECT_EQ(cache.GetImage("Pattern.png"), pixels);
    cache.ReleaseImage(pixels);
    cache.ReleaseImage(pixels);

    EXPECT_EQ(cache.GetImage("Other.png"), nullptr);
    EXPECT_TRUE(HasText(cache.LastError(), "Other.png: the host has no image")) << cache.LastError().Text();
    cache.SetGlobalLookup(nullptr);
    // Both references are back, so no held entry can answer for the name, and without a lookup
    // there is no host to ask.
    EXPECT_EQ(cache.GetImage("Pattern.png"), nullptr);
}

// Objects from a public 3D-import test set; the counts and bounds were read off the files'
// chunks independently of this reader.
struct RealObject {
    const char* file;
    int32_t points;
    int32_t polygons;
    int32_t triangles;
    Vec3 low;
    Vec3 high;
};

TEST_F(GeometryCacheTest, LoadsTheSharedObjects) {
    const std::filesystem::path objects = std::filesystem::path(ZD_TESTDATA_DIR) / "lightwave" / "objects";
    if (!std::filesystem::exists(objects)) GTEST_SKIP() << "no shared test data at " << objects;
    // The spheres have 48 triangles and 240 quads, 288 polygons in all, and each quad gives two
    // triangles: 48 + 480 = 528. The concave polygon has 64 distinct corners and one hole, which
    // gives 64 + 2 - 2 = 64 triangles. The bounds are float literals because the files store
    // floats: 1.2f differs from the double 1.2 by about 5e-8, far more than the tolerance used on
    // them.
    const std::vector<RealObject> cases{
        {"bluewithcylindrictexz.lwo", 8, 6, 12, {-1.2f, 0.0f, -1.25f}, {1.2f, 2.35f, 1.3f}},
        {"sphere_with_mat_gloss_10pc.lwo", 266, 288, 48 + 2 * 240, {-2.15f, -2.1f, -2.6f}, {2.15f, 2.1f, 2.5f}},
        {"sphere_with_mat_gloss_50pc.lwo", 266, 288, 48 + 2 * 240, {-2.15f, -2.1f, -2.6f}, {2.15f, 2.1f, 2.5f}},
        {"ConcavePolygon.lwo", 64, 1, 64, {-1.146f, 1.6575f, -3.0905001f}, {-1.146f, 3.1425f, -1.6055f}},
    };
    for (const RealObject& c : cases) {
        const std::string path = (objects / c.file).string();
        PointSet* points = cache.GetPoints(path.c_str());
        PolygonSet* polygons = cache.GetPolygons(path.c_str());
        TriangleSet* triangles = cache.GetTriangles(path.c_str());
        CollisionTree* tree = cache.GetCollisionTree(path.c_str());
        ASSERT_TRUE(points && polygons && triangles && tree) << c.file << ": " << cache.LastError().Text();
        EXPECT_EQ(points->Count(), c.points) << c.file;
        EXPECT_EQ(polygons->Count(), c.polygons) << c.file;
        EXPECT_EQ(triangles->Count(), c.triangles) << c.file;
        // Adding up to 528 rounded floats drifts further than EXPECT_FLOAT_EQ would accept, hence
        // the wider tolerance.
        EXPECT_NEAR(WeightSum(*triangles), 1.0f, 1e-5f) << c.file;
        // Center and half size are turned back into the lowest and highest corner, which checks
        // both of them at once.
        ExpectNear(points->center - points->halfSize, c.low, 1e-14, c.file);
        ExpectNear(points->center + points->halfSize, c.high, 1e-14, c.file);
        EXPECT_NE(tree->root, nullptr) << c.file;
        cache.ReleaseCollisionTree(tree);
        cache.ReleaseTriangles(triangles);
        cache.ReleasePolygons(polygons);
        cache.ReleasePoints(points);
    }
}

// The concave outline, bridged to a hole inside it, is cut into triangles that cover exactly
// its area (the shoelace area of the ring as it runs, in its plane x = -1.146).
TEST_F(GeometryCacheTest, TriangulatesTheSharedConcavePolygonOverItsArea) {
    const std::filesystem::path file =
        std::filesystem::path(ZD_TESTDATA_DIR) / "lightwave" / "objects" / "ConcavePolygon.lwo";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shared test data at " << file;
    PolygonSet* polygons = cache.GetPolygons(file.c_str());
    TriangleSet* triangles = cache.GetTriangles(file.c_str());
    ASSERT_TRUE(polygons && triangles) << cache.LastError().Text();
    // The ring and the points are references into cache entries, so they are valid only until the
    // releases at the end.
    const std::vector<int32_t>& ring = polygons->polygons[0].indices;
    const std::vector<Vec3>& p = polygons->pointSet->points;
    double twiceArea = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec3& a = p[ring[i]];
        // The remainder joins the last corner back to the first and so closes the ring.
        const Vec3& b = p[ring[(i + 1) % ring.size()]];
        // With x constant, the area lies in y and z. The bridge to the hole is walked once each
        // way and cancels, and the hole, walked in the opposite sense to the outline, is
        // subtracted.
        twiceArea += a.y * b.z - b.y * a.z;
    }
    // Both sides are doubled areas, so nothing is halved. The sign of the sum depends on which way
    // the ring runs, hence the absolute value.
    EXPECT_NEAR(triangles->totalArea, std::abs(twiceArea), 1e-4);
    cache.ReleaseTriangles(triangles);
    cache.ReleasePolygons(polygons);
}

TEST_F(GeometryCacheTest, RefusesTheSharedNewerObjectForms) {
    const std::filesystem::path data = std::filesystem::path(ZD_TESTDATA_DIR) / "lightwave";
    if (!std::filesystem::exists(data)) GTEST_SKIP() << "no shared test data at " << data;
    for (const auto& file : {data / "objects" / "lwo2_boxuv.lwo", data / "objects" / "lwo2_concave_polygon.lwo",
                             data / "scenes" / "simple_cube.lwo"}) {
        EXPECT_EQ(cache.GetPoints(file.c_str()), nullptr) << file;
        // The message must give both the type that was found and the one that is accepted, so a
        // user can see why a valid newer object is refused.
        EXPECT_TRUE(HasText(cache.LastError(), "a FORM of type LWO2; only LightWave objects of type LWOB"))
            << cache.LastError().Text();
    }
}

}  // namespace
