#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/BspNode.h"
#include "tests/engine/TestMeshes.h"

namespace {

std::string Text(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

BspPolygon MakePolygon(const Vec3& normal, const std::vector<Vec3>& points) {
    BspPolygon polygon(normal);
    for (const Vec3& p : points) polygon.Append(p);
    return polygon;
}

std::vector<Vec3> PointsOf(const std::optional<BspPolygon>& polygon) {
    std::vector<Vec3> points;
    if (!polygon) return points;
    for (const BspVertex& vertex : polygon->Vertices()) points.push_back(vertex.point);
    return points;
}

struct PointCase {
    Vec3 point;
    PointClass where;
    std::optional<Vec3> normal;  // empty: the query must give no normal
};

void ExpectPoints(const BspNode& root, const std::vector<PointCase>& cases) {
    for (const PointCase& c : cases) {
        const PointClassification answer = root.ClassifyPoint(c.point);
        EXPECT_EQ(answer.where, c.where) << "at " << Text(c.point);
        if (!c.normal) {
            EXPECT_EQ(answer.normal, nullptr) << "at " << Text(c.point);
        } else if (answer.normal == nullptr) {
            ADD_FAILURE() << "no normal at " << Text(c.point);
        } else {
            EXPECT_EQ(*answer.normal, *c.normal) << "at " << Text(c.point);
        }
    }
}

struct ListPoint {
    Vec3 point;
    SegmentState state;
    Vec3 normal;
    bool operator==(const ListPoint&) const = default;
};

std::string Text(const ListPoint& p) {
    const std::string state = std::to_string(static_cast<int>(p.state));
    return Text(p.point) + " state " + state + " normal " + Text(p.normal);
}

void PrintTo(const ListPoint& p, std::ostream* out) { *out << Text(p); }

std::string Text(const std::vector<ListPoint>& list) {
    std::string text;
    for (const ListPoint& p : list) text += Text(p) + "; ";
    return text;
}

std::vector<ListPoint> ClassifiedSegment(const BspNode& root, const Vec3& from, const Vec3& to) {
    SegmentList list(from, to);
    root.ClassifySegment(list.Start(), list.End());
    std::vector<ListPoint> points;
    const SegmentPoint* previous = nullptr;
    for (const SegmentPoint* p = &list.Start(); p != nullptr; p = p->next) {
        EXPECT_EQ(p->prev, previous) << "broken back link";
        points.push_back({p->point, p->state, p->normal});
        previous = p;
    }
    EXPECT_EQ(previous, &list.End());
    return points;
}

struct SegmentCase {
    const char* name;
    Vec3 from;
    Vec3 to;
    std::vector<ListPoint> expected;
};

void ExpectSegments(const BspNode& root, const std::vector<SegmentCase>& cases) {
    for (const SegmentCase& c : cases) {
        const std::vector<ListPoint> got = ClassifiedSegment(root, c.from, c.to);
        EXPECT_EQ(got, c.expected) << c.name << ": got " << Text(got);
    }
}

constexpr SegmentState kIn = SegmentState::Inside;
constexpr SegmentState kOut = SegmentState::Outside;
constexpr SegmentState kBoth = SegmentState::Both;
constexpr SegmentState kNone = SegmentState::Unknown;

// Runs work on a thread with a 256 KiB stack: a walk that recursed once per node of a deep tree
// would overflow it.
void RunOnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
}

}  // namespace

// ---- Building ------------------------------------------------------------------------------

TEST(BspNode, SplitHandsOutTheParts) {
    const BspNode node({0, 0, 0}, {1, 0, 0});
    struct Case {
        const char* name;
        Vec3 normal;
        std::vector<Vec3> ring;
        std::vector<Vec3> back;
        std::vector<Vec3> front;
    };
    const Case cases[] = {
        {"straddling square",
         {0, 0, 1},
         {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
         {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}},
         {{0, -1, 0}, {1, -1, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"vertex on the plane goes to both",
         {0, 0, 1},
         {{0, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
         {{0, -1, 0}, {0, 1, 0}, {-1, 1, 0}},
         {{0, -1, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"crossing off the midpoint",
         {0, 0, 1},
         {{-1, 0, 0}, {3, 0, 0}, {3, 2, 0}},
         {{0, 0.5, 0}, {-1, 0, 0}, {0, 0, 0}},
         {{0, 0.5, 0}, {0, 0, 0}, {3, 0, 0}, {3, 2, 0}}},
        {"behind with an edge on the plane",
         {0, 0, 1},
         {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
         {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
         {}},
        {"in front", {0, 0, 1}, {{1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {}, {{1, 0, 0}, {2, 0, 0}, {1, 1, 0}}},
        {"within the build tolerance counts as on the plane",
         {0, 0, 1},
         {{kBspBuildTolerance, 0, 0}, {-kBspBuildTolerance, 1, 0}, {-1, 0, 0}},
         {{kBspBuildTolerance, 0, 0}, {-kBspBuildTolerance, 1, 0}, {-1, 0, 0}},
         {}},
        {"just beyond the build tolerance is in front",
         {0, 0, 1},
         {{2e-7, 0, 0}, {0, 1, 0}, {0, 0, 1}},
         {},
         {{2e-7, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"in the plane facing the same way is dropped", {1, 0, 0}, {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {}, {}},
        {"in the plane facing the other way goes in front",
         {-1, 0, 0},
         {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
         {},
         {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
    };
    for (const Case& c : cases) {
        const BspSplit parts = node.Split(MakePolygon(c.normal, c.ring));
        EXPECT_EQ(PointsOf(parts.back), c.back) << c.name;
        EXPECT_EQ(PointsOf(parts.front), c.front) << c.name;
        if (parts.back) {
            EXPECT_EQ(parts.back->Normal(), c.normal) << c.name;
        }
        if (parts.front) {
            EXPECT_EQ(parts.front->Normal(), c.normal) << c.name;
        }
    }
}

// Every face of a convex solid lies behind every other face's plane, so the tree is a chain
// down the back children, in face order, rooted at the first face's first vertex.
TEST(BspNode, CubeBuildsAChainOfItsFaces) {
    const std::vector<TestFace> faces = CubeFaces();
    const std::unique_ptr<BspNode> root = BuildTree(faces);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->point, (Vec3{1, -1, -1}));
    EXPECT_EQ(root->CountNodes(), 6u);
    const BspNode* node = root.get();
    for (const TestFace& face : faces) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->normal, face.normal);
        EXPECT_EQ(node->front, nullptr);
        node = node->back.get();
    }
    EXPECT_EQ(node, nullptr);
}

TEST(BspNode, CoplanarPolygons) {
    const std::vector<TestFace> faces = CubeFaces();
    std::unique_ptr<BspNode> root = BuildTree(faces);
    const TestFace& right = faces[0];

    BspNode::AddPolygon(root, MakePolygon(right.normal, right.points));
    EXPECT_EQ(root->CountNodes(), 6u) << "a second copy of a face facing the same way adds nothing";

    const Vec3 left = right.normal.Negated();
    BspNode::AddPolygon(root, MakePolygon(left, right.points));
    ASSERT_NE(root->front, nullptr) << "facing the other way it belongs in front";
    EXPECT_EQ(root->front->normal, left);
    EXPECT_EQ(root->CountNodes(), 7u);

    BspNode::AddPolygon(root, MakePolygon(left, right.points));
    EXPECT_EQ(root->CountNodes(), 7u) << "it went on into the front subtree, where it is redundant";
}

// ---- Point query ---------------------------------------------------------------------------

TEST(BspNode, ClassifyPointOnACube) {
    const std::unique_ptr<BspNode> root = BuildTree(CubeFaces());
    const std::vector<PointCase> cases = {
        {{0, 0, 0}, PointClass::Inside, std::nullopt},
        {{0.5, -0.25, 0.75}, PointClass::Inside, std::nullopt},
        {{2, 0, 0}, PointClass::Outside, std::nullopt},
        {{0, -3, 0}, PointClass::Outside, std::nullopt},
        {{0, 0, 1.5}, PointClass::Outside, std::nullopt},
        {{1, 0, 0}, PointClass::Surface, Vec3{1, 0, 0}},
        {{0, -1, 0}, PointClass::Surface, Vec3{0, -1, 0}},
        {{0.5, 0.5, -1}, PointClass::Surface, Vec3{0, 0, -1}},
        // On an edge or a corner the plane of the face inserted first answers.
        {{1, 1, 0}, PointClass::Surface, Vec3{1, 0, 0}},
        {{1, 1, 1}, PointClass::Surface, Vec3{1, 0, 0}},
        {{0, 1, -1}, PointClass::Surface, Vec3{0, 1, 0}},
        // In a face's plane but beside the cube: both sides say outside.
        {{1, 2, 0}, PointClass::Outside, std::nullopt},
    };
    ExpectPoints(*root, cases);
}

TEST(BspNode, ClassifyPointOnAConcaveObject) {
    const std::unique_ptr<BspNode> root = BuildTree(LPrismFaces());
    const std::vector<PointCase> cases = {
        {{0.5, 0.5, 0.5}, PointClass::Inside, std::nullopt},
        {{1.5, 0.5, 0.5}, PointClass::Inside, std::nullopt},
        {{0.5, 1.5, 0.5}, PointClass::Inside, std::nullopt},
        {{1.5, 1.5, 0.5}, PointClass::Outside, std::nullopt},  // in the notch
        {{3, 0.5, 0.5}, PointClass::Outside, std::nullopt},
        {{0.5, 0.5, -1}, PointClass::Outside, std::nullopt},
        {{1.5, 1, 0.5}, PointClass::Surface, Vec3{0, 1, 0}},
        {{1, 1.5, 0.5}, PointClass::Surface, Vec3{1, 0, 0}},
        {{0.5, 0.5, 0}, PointClass::Surface, Vec3{0, 0, -1}},
        {{1.5, 0.5, 1}, PointClass::Surface, Vec3{0, 0, 1}},
        {{2, 0.5, 0.5}, PointClass::Surface, Vec3{1, 0, 0}},
        {{1, 1, 0.5}, PointClass::Surface, Vec3{1, 0, 0}},  // the inner edge
        // On the notch planes where they run through the solid (both sides inside) and through
        // empty space (both sides outside).
        {{1, 0.5, 0.5}, PointClass::Inside, std::nullopt},
        {{0.5, 1, 0.5}, PointClass::Inside, std::nullopt},
        {{1, 3, 0.5}, PointClass::Outside, std::nullopt},
    };
    ExpectPoints(*root, cases);
}

// A single plane through the origin facing +x: behind it is solid, in front empty.
TEST(BspNode, ClassifyPointUsesTheQueryTolerance) {
    const BspNode plane({0, 0, 0}, {1, 0, 0});
    const std::vector<PointCase> cases = {
        {{kBspQueryTolerance, 5, 0}, PointClass::Surface, Vec3{1, 0, 0}},
        {{-kBspQueryTolerance, 0, 5}, PointClass::Surface, Vec3{1, 0, 0}},
        {{2e-13, 0, 0}, PointClass::Outside, std::nullopt},
        {{-2e-13, 0, 0}, PointClass::Inside, std::nullopt},
    };
    ExpectPoints(plane, cases);
}

// ---- Segment query -------------------------------------------------------------------------

// Each expected list runs from the start to the end; a point's state labels the piece after it.
constexpr Vec3 kZero{0, 0, 0};

TEST(BspNode, ClassifySegmentOnACube) {
    const std::unique_ptr<BspNode> root = BuildTree(CubeFaces());
    const std::vector<SegmentCase> cases = {
        {"inside to outside",
         {0, 0, 0},
         {2, 0, 0},
         {{{0, 0, 0}, kIn, kZero}, {{1, 0, 0}, kOut, {1, 0, 0}}, {{2, 0, 0}, kNone, kZero}}},
        {"through the cube",
         {-2, 0, 0},
         {2, 0, 0},
         {{{-2, 0, 0}, kOut, kZero},
          {{-1, 0, 0}, kIn, {-1, 0, 0}},
          {{1, 0, 0}, kOut, {1, 0, 0}},
          {{2, 0, 0}, kNone, kZero}}},
        {"outside to inside",
         {0, 3, 0},
         {0, 0, 0},
         {{{0, 3, 0}, kOut, kZero}, {{0, 1, 0}, kIn, {0, 1, 0}}, {{0, 0, 0}, kNone, kZero}}},
        {"inside", {0, 0, 0}, {0.5, 0.5, 0.5}, {{{0, 0, 0}, kIn, kZero}, {{0.5, 0.5, 0.5}, kNone, kZero}}},
        {"outside", {2, 0, 0}, {3, 0, 0}, {{{2, 0, 0}, kOut, kZero}, {{3, 0, 0}, kNone, kZero}}},
        {"from the surface outward",
         {1, 0, 0},
         {2, 0, 0},
         {{{1, 0, 0}, kOut, {1, 0, 0}}, {{2, 0, 0}, kNone, kZero}}},
        {"from outside onto the surface",
         {2, 0, 0},
         {1, 0, 0},
         {{{2, 0, 0}, kOut, kZero}, {{1, 0, 0}, kNone, {1, 0, 0}}}},
        {"from the surface inward",
         {1, 0, 0},
         {0, 0, 0},
         {{{1, 0, 0}, kIn, {1, 0, 0}}, {{0, 0, 0}, kNone, kZero}}},
        // Lying in a face it reaches the solid behind and the empty space in front.
        {"along a face",
         {1, -0.5, 0},
         {1, 0.5, 0},
         {{{1, -0.5, 0}, kBoth, {1, 0, 0}}, {{1, 0.5, 0}, kNone, {1, 0, 0}}}},
        {"along a face and off its edge",
         {1, 0, 0},
         {1, 2, 0},
         {{{1, 0, 0}, kBoth, {1, 0, 0}}, {{1, 1, 0}, kOut, {0, 1, 0}}, {{1, 2, 0}, kNone, {1, 0, 0}}}},
    };
    ExpectSegments(*root, cases);
}

TEST(BspNode, ClassifySegmentOnAConcaveObject) {
    const std::unique_ptr<BspNode> root = BuildTree(LPrismFaces());
    const std::vector<SegmentCase> cases = {
        {"into the notch",
         {1.5, 0.5, 0.5},
         {1.5, 1.5, 0.5},
         {{{1.5, 0.5, 0.5}, kIn, kZero}, {{1.5, 1, 0.5}, kOut, {0, 1, 0}}, {{1.5, 1.5, 0.5}, kNone, kZero}}},
        {"across the notch from arm to arm",
         {1.75, 0.5, 0.5},
         {0.5, 1.75, 0.5},
         {{{1.75, 0.5, 0.5}, kIn, kZero},
          {{1.25, 1, 0.5}, kOut, {0, 1, 0}},
          {{1, 1.25, 0.5}, kIn, {1, 0, 0}},
          {{0.5, 1.75, 0.5}, kNone, kZero}}},
        // The plane x = 1 runs through the solid below y = 1 and holds the notch face above it.
        // The face y = 0 was cut in two by that plane: the point (1, 0) is found on the half
        // behind it once and on the half in front of it twice (as the end of one piece and the
        // start of the next), and each finding adds the normal.
        {"through the solid along a notch plane",
         {1, -1, 0.5},
         {1, 3, 0.5},
         {{{1, -1, 0.5}, kOut, {1, 0, 0}},
          {{1, 0, 0.5}, kIn, {0, -3, 0}},
          {{1, 1, 0.5}, kBoth, {0, 1, 0}},
          {{1, 2, 0.5}, kOut, {0, 1, 0}},
          {{1, 3, 0.5}, kNone, {1, 0, 0}}}},
    };
    ExpectSegments(*root, cases);
}

// One plane through the origin facing +x.
TEST(BspNode, ClassifySegmentUsesTheQueryTolerance) {
    const BspNode plane({0, 0, 0}, {1, 0, 0});
    const std::vector<SegmentCase> cases = {
        {"ends within the tolerance",
         {-1, 0, 0},
         {kBspQueryTolerance, 0, 0},
         {{{-1, 0, 0}, kIn, kZero}, {{kBspQueryTolerance, 0, 0}, kNone, {1, 0, 0}}}},
        {"crosses it",
         {-1, 0, 0},
         {1, 0, 0},
         {{{-1, 0, 0}, kIn, kZero}, {{0, 0, 0}, kOut, {1, 0, 0}}, {{1, 0, 0}, kNone, kZero}}},
    };
    ExpectSegments(plane, cases);
}

// ---- Degenerate input ----------------------------------------------------------------------

TEST(BspNode, PolygonsWithoutAreaAddNothing) {
    const std::vector<BspPolygon> flat = [] {
        std::vector<BspPolygon> polygons;
        polygons.push_back(MakePolygon({0, 0, 1}, {}));
        polygons.push_back(MakePolygon({0, 0, 1}, {{0, 0, 0}, {1, 0, 0}}));
        polygons.push_back(MakePolygon({0, 0, 1}, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}));
        polygons.push_back(MakePolygon({0, 0, 1}, {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}}));
        return polygons;
    }();
    std::unique_ptr<BspNode> empty;
    for (const BspPolygon& polygon : flat) BspNode::AddPolygon(empty, polygon);
    EXPECT_EQ(empty, nullptr);

    std::unique_ptr<BspNode> cube = BuildTree(CubeFaces());
    for (const BspPolygon& polygon : flat) BspNode::AddPolygon(cube, polygon);
    EXPECT_EQ(cube->CountNodes(), 6u);
}

// A zero normal gives a plane that every point lies on: nothing can be filed below it, every
// point is on the surface and every segment both inside and outside.
TEST(BspNode, ZeroNormalRootAnswersSurface) {
    std::unique_ptr<BspNode> root;
    BspNode::AddPolygon(root, MakePolygon({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    for (const TestFace& face : CubeFaces()) BspNode::AddPolygon(root, MakePolygon(face.normal, face.points));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->CountNodes(), 1u);
    ExpectPoints(*root, {{{5, 6, 7}, PointClass::Surface, Vec3{0, 0, 0}}});
    const std::vector<ListPoint> segment = ClassifiedSegment(*root, {0, 0, 0}, {1, 2, 3});
    ASSERT_EQ(segment.size(), 2u);
    EXPECT_EQ(segment[0].state, kBoth);
}

// Coordinates that are not numbers lie on every plane (no comparison holds); they must neither
// crash the build nor the queries.
TEST(BspNode, NotANumberCoordinatesDoNotCrash) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::unique_ptr<BspNode> root = BuildTree(CubeFaces());
    BspNode::AddPolygon(root, MakePolygon({0, 0, 1}, {{nan, 0, 0}, {0.5, 0, 0}, {0, 0.5, 0}}));
    BspNode::AddPolygon(root, MakePolygon({nan, nan, nan}, {{0, 0, 0}, {0.5, 0, 0}, {0, 0.5, 0}}));
    EXPECT_GE(root->CountNodes(), 6u);
    root->ClassifyPoint({nan, 0, 0});
    root->ClassifyPoint({0.25, 0.25, 0});
    ClassifiedSegment(*root, {nan, nan, nan}, {2, 0, 0});
    ClassifiedSegment(*root, {-2, 0.1, 0.1}, {2, 0.1, 0.1});
}

// ---- Depth ---------------------------------------------------------------------------------

// A convex mesh of 20,480 faces makes a chain 20,480 nodes deep; building, counting, both
// queries and destruction must all run on a small stack.
TEST(BspNode, DeepChainOfALargeConvexMesh) {
    const std::vector<TestFace> faces = IcosphereFaces(5);
    ASSERT_EQ(faces.size(), 20480u);
    std::size_t nodes = 0;
    PointClass centre = PointClass::Surface;
    PointClass far = PointClass::Surface;
    PointClass vertex = PointClass::Inside;
    std::vector<ListPoint> segment;
    RunOnSmallStack([&] {
        std::unique_ptr<BspNode> root = BuildTree(faces);
        nodes = root->CountNodes();
        centre = root->ClassifyPoint({0, 0, 0}).where;
        far = root->ClassifyPoint({2, 0, 0}).where;
        vertex = root->ClassifyPoint(faces.back().points[0]).where;
        segment = ClassifiedSegment(*root, {0, 0, 0}, {2, 0.1, 0.2});
    });
    EXPECT_EQ(nodes, 20480u);
    EXPECT_EQ(centre, PointClass::Inside);
    EXPECT_EQ(far, PointClass::Outside);
    EXPECT_EQ(vertex, PointClass::Surface);
    // The exit point is where the segment leaves the mesh: inside the unit sphere, outside the
    // sphere that touches the faces, and its normal is the outward face normal there.
    ASSERT_EQ(segment.size(), 3u) << Text(segment);
    EXPECT_EQ(segment[0].state, kIn);
    EXPECT_EQ(segment[1].state, kOut);
    const double radius = segment[1].point.Length();
    EXPECT_LE(radius, 1.0);
    EXPECT_GT(radius, 0.99);
    EXPECT_GT(segment[1].normal.Dot(segment[1].point), 0.99 * radius);
}

// Crossing triangles cut each other into ever more parts: unbounded, this soup's tree holds
// several times the nodes its budget allows; bounded, the build stops within the budget. A
// convex object, whose tree is a long chain, fits its budget.
TEST(BspNodeBudget, StopsTheTreeOfCrossingTrianglesButNotOfAConvexObject) {
    const std::vector<TestFace> soup = CrossingSoup(200);
    BspBudget budget = BspBudget::ForPolygons(soup.size());
    const size_t allowed = budget.nodes;
    EXPECT_GT(BuildTree(soup)->CountNodes(), 4 * allowed);
    std::unique_ptr<BspNode> bounded;
    EXPECT_FALSE(BuildTreeWithin(soup, budget, bounded));
    EXPECT_EQ(budget.nodes, 0u);
    EXPECT_EQ(bounded->CountNodes(), allowed);

    const std::vector<TestFace> sphere = IcosphereFaces(3);
    BspBudget convex = BspBudget::ForPolygons(sphere.size());
    std::unique_ptr<BspNode> chain;
    EXPECT_TRUE(BuildTreeWithin(sphere, convex, chain));
    EXPECT_EQ(chain->CountNodes(), sphere.size());
}

// Each polygon after the first visits the chain above it: on a cube, the second face one
// node, the third two, so a budget of three visits stops at the fourth face.
TEST(BspNodeBudget, StopsWhenTheVisitsRunOut) {
    BspBudget budget{100, 3};
    std::unique_ptr<BspNode> root;
    EXPECT_FALSE(BuildTreeWithin(CubeFaces(), budget, root));
    EXPECT_EQ(budget.visits, 0u);
    EXPECT_EQ(budget.nodes, 97u);
    EXPECT_EQ(root->CountNodes(), 3u);
}

// The room a budget gives: a node per polygon and one more, each in kNodesPerPolygon parts,
// and visits for a chain; both capped, so that no polygon count buys an unbounded build.
TEST(BspNodeBudget, ForPolygonsGivesRoomUpToItsCaps) {
    const struct {
        std::size_t polygons;
        std::size_t nodes;
        uint64_t visits;
    } cases[] = {
        {0, 32, 1 + 32 * 32},
        {1280, 1281 * 32, 1281 * 1281 + 1281 * 32 * 32},
        {std::size_t{1} << 20, BspBudget::kMaxNodes, BspBudget::kMaxVisits},
    };
    for (const auto& c : cases) {
        const BspBudget budget = BspBudget::ForPolygons(c.polygons);
        EXPECT_EQ(budget.nodes, c.nodes) << c.polygons;
        EXPECT_EQ(budget.visits, c.visits) << c.polygons;
    }
}
