#include "engine/Octree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace {

// How many times each point comes back from a query, by its place in the tree's order. A
// visit is matched by its offset to a point of that offset not yet counted, so each of
// several coincident points counts once when all are visited once.
std::vector<int> VisitCounts(const Octree& tree, const Vec3& query, double reach) {
    const std::span<const Vec3> points = tree.Points();
    std::multimap<std::tuple<double, double, double>, size_t> byOffset;
    for (size_t k = 0; k < points.size(); ++k) {
        const Vec3 d = points[k] - query;
        byOffset.emplace(std::tuple{d.x, d.y, d.z}, k);
    }
    std::vector<int> counts(points.size(), 0);
    tree.VisitWithin(query, reach, [&](const Vec3& d, double) {
        auto [first, last] = byOffset.equal_range(std::tuple{d.x, d.y, d.z});
        if (first == last) {
            ADD_FAILURE() << "visited a point not in the tree";
            return;
        }
        size_t match = first->second;
        for (auto it = first; it != last; ++it)
            if (counts[it->second] == 0) {
                match = it->second;
                break;
            }
        ++counts[match];
    });
    return counts;
}

int Depth(const Octree& tree, uint32_t node = 0) {
    const OctreeNode& cell = tree.Nodes()[node];
    int deepest = 0;
    for (uint32_t c = 0; c < cell.childCount; ++c) deepest = std::max(deepest, 1 + Depth(tree, cell.firstChild + c));
    return deepest;
}

}  // namespace

TEST(OctreeTest, CoincidentPointsStayInOneLeaf) {
    Octree tree;
    const std::vector<Vec3> same(1000, Vec3{0.5, -2, 3});
    tree.Build(same);
    ASSERT_EQ(tree.Nodes().size(), 1u);
    EXPECT_EQ(tree.Nodes()[0].end, 1000u);
    const std::vector<int> counts = VisitCounts(tree, {0.5, -2, 3}, 0.1);
    for (int n : counts) EXPECT_EQ(n, 1);
}

// Points a few units in the last place apart cannot be told apart by halving: the build stops
// at the depth limit, or earlier when rounding puts them all in one octant.
TEST(OctreeTest, NearlyCoincidentPointsBuildToABoundedDepth) {
    std::vector<Vec3> points;
    double x = 1.0;
    for (int i = 0; i < 200; ++i) {
        points.push_back({x, 1.0, 1.0});
        x = std::nextafter(x, 2.0);
    }
    points.push_back({1e6, 1.0, 1.0});
    Octree tree;
    tree.Build(points);
    EXPECT_LE(Depth(tree), Octree::kMaxDepth);
    for (const OctreeNode& node : tree.Nodes()) {  // no cell splits into a single octant
        if (node.childCount != 0) {
            EXPECT_GE(node.childCount, 2);
        }
    }
    const std::vector<int> counts = VisitCounts(tree, {1.0, 1.0, 1.0}, 1.0);
    int visited = 0;
    for (int n : counts) visited += n;
    EXPECT_EQ(visited, 200);
}

TEST(OctreeTest, ACellSplitsOnlyPastItsCapacity) {
    std::vector<Vec3> points;
    for (uint32_t i = 0; i < Octree::kLeafCapacity; ++i) points.push_back({static_cast<double>(i), 0, 0});
    Octree tree;
    tree.Build(points);
    EXPECT_EQ(tree.Nodes().size(), 1u);
    points.push_back({-1, 0, 0});
    tree.Build(points);
    EXPECT_GT(tree.Nodes().size(), 1u);
}

// Eight points below the centre's y, eight above and one on it, which counts as above.
TEST(OctreeTest, APointOnTheCentreGoesAbove) {
    std::vector<Vec3> points(8, Vec3{0, 0, 0});
    points.insert(points.end(), 8, Vec3{0, 2, 0});
    points.push_back({0, 1, 0});
    Octree tree;
    tree.Build(points);
    ASSERT_EQ(tree.Nodes()[0].childCount, 2);
    const OctreeNode& above = tree.Nodes()[tree.Nodes()[0].firstChild];  // octant 0 comes first
    EXPECT_EQ(above.end - above.begin, 9u);
}

// Points at 3^-i, each split parting the largest from the rest, reach the depth limit
// exactly, with every inner node holding at least two children.
TEST(OctreeTest, SplittingStopsAtTheDepthLimit) {
    std::vector<Vec3> points(Octree::kLeafCapacity, Vec3{0, 0, 0});
    for (int i = 0; i <= 40; ++i) points.push_back({std::pow(3.0, -i), 0, 0});
    Octree tree;
    tree.Build(points);
    EXPECT_EQ(Depth(tree), Octree::kMaxDepth);
    for (const OctreeNode& node : tree.Nodes()) {
        if (node.childCount != 0) {
            EXPECT_GE(node.childCount, 2);
        }
    }
}

// Two x a unit in the last place apart: their middle rounds onto the lower, so every point
// falls in one octant and the cell stays a leaf.
TEST(OctreeTest, ACellThatCannotBeHalvedStaysALeaf) {
    std::vector<Vec3> points(Octree::kLeafCapacity, Vec3{1, 0, 0});
    points.push_back({std::nextafter(1.0, 2.0), 0, 0});
    Octree tree;
    tree.Build(points);
    EXPECT_EQ(tree.Nodes().size(), 1u);
}

TEST(OctreeTest, AnEmptySetHasNoNodesAndVisitsNothing) {
    Octree tree;
    tree.Build({});
    EXPECT_TRUE(tree.Nodes().empty());
    bool visited = false;
    tree.VisitWithin({}, 1e300, [&](const Vec3&, double) { visited = true; });
    EXPECT_FALSE(visited);
}

// Every point nearer than the reach is visited exactly once, and no other, whatever the
// layout.
TEST(OctreeTest, VisitsEveryPointWithinReachExactlyOnce) {
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
    std::vector<Vec3> points;
    for (int i = 0; i < 3000; ++i) {
        const double x = coordinate(generator);
        const double y = coordinate(generator);
        points.push_back({x, y, coordinate(generator)});
    }
    // Clusters and duplicates among the spread points.
    for (int i = 0; i < 300; ++i) points.push_back(points[i % 7] + Vec3{1e-12 * i, 0, 0});
    Octree tree;
    tree.Build(points);
    ASSERT_GT(tree.Nodes().size(), 100u);

    // The leaf order is a permutation of the input that Order() undoes.
    std::vector<uint32_t> order(tree.Order().begin(), tree.Order().end());
    for (size_t k = 0; k < order.size(); ++k) ASSERT_EQ(tree.Points()[k], points[order[k]]);
    std::sort(order.begin(), order.end());
    for (size_t k = 0; k < order.size(); ++k) ASSERT_EQ(order[k], k);

    for (const double reach : {0.0, 0.05, 0.2, 0.7, 5.0}) {
        for (int q = 0; q < 40; ++q) {
            const Vec3 query = points[q * 37];
            const std::vector<int> counts = VisitCounts(tree, query, reach);
            for (size_t k = 0; k < counts.size(); ++k) {
                const double dist = (tree.Points()[k] - query).Length();
                ASSERT_EQ(counts[k], dist < reach ? 1 : 0) << "reach " << reach << " point " << k;
            }
        }
    }
}

// A point just inside the reach of a query outside its cell's bounds on every axis.
TEST(OctreeTest, KeepsAPointJustInsideTheReachOfAFarQuery) {
    std::vector<Vec3> points;
    for (int i = 0; i < 20; ++i) points.push_back({1.0 + 0.01 * i, 1.0, 1.0});
    const Vec3 query{1.0 - 0.2 / std::sqrt(3.0), 1.0 - 0.2 / std::sqrt(3.0), 1.0 - 0.2 / std::sqrt(3.0)};
    const double dist = (points[0] - query).Length();
    Octree tree;
    tree.Build(points);
    bool nearestVisited = false;
    tree.VisitWithin(query, std::nextafter(dist, 1.0), [&](const Vec3&, double d) { nearestVisited |= d == dist; });
    EXPECT_TRUE(nearestVisited);
}
