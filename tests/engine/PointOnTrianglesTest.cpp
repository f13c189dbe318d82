#include "engine/PointOnTriangles.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/Random.h"

namespace {

// The scan the bisection must agree with: the running sum from the first triangle, in float.
int32_t ScanForWeight(const TriangleSet& set, float v) {
    float sum = 0.0f;
    for (int32_t i = 0; i < set.Count(); ++i) {
        sum += set.triangles[i].weight;
        if (sum >= v) return i;
    }
    return set.Count() - 1;
}

TriangleSet MakeSet(PointSet& points, const std::vector<float>& areas) {
    TriangleSet set("set");
    for (float area : areas) {
        set.triangles.push_back({{0, 1, 2}, 0, area});
        set.totalArea += area;
    }
    set.pointSet = &points;
    set.FinishWeights();
    return set;
}

// Uneven weights, zero weights and runs of equal ones, where float sums round, stall or land
// exactly on a drawn value.
TEST(TriangleSet, FindsTheSameTriangleAsTheScanFromTheFirst) {
    PointSet points("points");
    std::vector<float> areas;
    for (int i = 0; i < 997; ++i) areas.push_back(i % 7 == 0 ? 0.0f : static_cast<float>(1 + i % 13) * 0.37f);
    const TriangleSet set = MakeSet(points, areas);
    for (int32_t r = 0; r <= kRuntimeRandMax; ++r) {
        const float v = static_cast<float>(r) * kRuntimeRandScale;
        ASSERT_EQ(set.IndexForWeight(v), ScanForWeight(set, v)) << "at draw " << r;
    }
    // Triangle 0 weighs nothing: only a draw of 0 is reached there, every other goes on.
    EXPECT_EQ(set.IndexForWeight(0.0f), 0);
    EXPECT_EQ(set.IndexForWeight(kRuntimeRandScale), 1);
    EXPECT_EQ(set.IndexForWeight(2.0f), 996);
}

class PointOnTrianglesTest : public ::testing::Test {
protected:
    void SetUp() override {
        points.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 4}, {4, 0, 0}};
        set.triangles = {{{0, 1, 2}, 0, 1.0f}, {{3, 4, 5}, 1, 3.0f}};
        set.totalArea = 4.0f;
        set.pointSet = &points;
        set.FinishWeights();
    }
    void TearDown() override { SetRuntimeRandSeed(); }

    // The draws of the generator from its state at seed, in order.
    static std::vector<float> DrawsFrom(uint32_t seed, int n) {
        SetRuntimeRandSeed(seed);
        std::vector<float> draws;
        for (int i = 0; i < n; ++i) draws.push_back(static_cast<float>(RuntimeRand()) * kRuntimeRandScale);
        SetRuntimeRandSeed(seed);
        return draws;
    }

    PointSet points{"points"};
    TriangleSet set{"triangles"};
};

// The draws are taken as triangle, s, t in that order; s and t fold back into the triangle when
// they add up past 1.
TEST_F(PointOnTrianglesTest, DrawsTheTriangleThenTwoCoordinates) {
    for (uint32_t seed : {1u, 7u, 12345u, 0xdeadbeefu}) {
        for (int k = 0; k < 20; ++k) {
            const std::vector<float> d = DrawsFrom(seed + k, 4);
            int32_t index = -5;
            const Vec3 p = PointOnTriangles(&set, index, PickOrder::Random);
            const int32_t expected = d[0] <= 0.25f ? 0 : 1;
            float s = d[1], t = d[2];
            if (s + t > 1.0f) {
                s = 1.0f - s;
                t = 1.0f - t;
            }
            const float r = 1.0f - s - t;
            const Triangle& tri = set.triangles[expected];
            EXPECT_EQ(index, expected);
            EXPECT_EQ(p, points.points[tri.points[0]] * s + points.points[tri.points[1]] * t +
                             points.points[tri.points[2]] * r);
            EXPECT_EQ(static_cast<float>(RuntimeRand()) * kRuntimeRandScale, d[3]) << "three draws, no more";
        }
    }
}

TEST_F(PointOnTrianglesTest, OrderedPicksTheIndexWithTwoDraws) {
    const std::vector<float> d = DrawsFrom(99, 3);
    int32_t index = 7;  // beyond the set: the last triangle
    const Vec3 p = PointOnTriangles(&set, index, PickOrder::Ordered);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(static_cast<float>(RuntimeRand()) * kRuntimeRandScale, d[2]);
}

TEST_F(PointOnTrianglesTest, GivesTheOriginWithoutTriangles) {
    const std::vector<float> d = DrawsFrom(5, 1);
    TriangleSet empty("empty");
    int32_t index = 3;
    EXPECT_EQ(PointOnTriangles(&empty, index, PickOrder::Random), (Vec3{0, 0, 0}));
    EXPECT_EQ(PointOnTriangles(nullptr, index, PickOrder::Ordered), (Vec3{0, 0, 0}));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(static_cast<float>(RuntimeRand()) * kRuntimeRandScale, d[0]) << "no draw";
}

TEST_F(PointOnTrianglesTest, KeepsEveryPointOnItsTriangle) {
    for (int k = 0; k < 2000; ++k) {
        int32_t index = 0;
        const Vec3 p = PointOnTriangles(&set, index, PickOrder::Random);
        if (index == 0) {
            EXPECT_TRUE(p.z == 0.0 && p.x >= 0.0 && p.y >= 0.0 && p.x + p.y <= 1.0 + 1e-7) << p.x << " " << p.y;
        } else {
            EXPECT_TRUE(p.y == 0.0 && p.x >= 0.0 && p.z >= 0.0 && p.x + p.z <= 4.0 + 1e-6) << p.x << " " << p.z;
        }
    }
}

}  // namespace
