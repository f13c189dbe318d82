#include "engine/TriangulatePolygon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gTraces;
void Trace(const char* text) { gTraces.emplace_back(text); }

float Sum(const std::vector<Triangle>& triangles) {
    float sum = 0.0f;
    for (const Triangle& t : triangles) sum += t.weight;
    return sum;
}

// Every triangle faces the way the polygon does (+z here) and uses only its points.
void ExpectFacingUp(const std::vector<Triangle>& triangles, const std::vector<Vec3>& points,
                    const std::set<int32_t>& allowed) {
    for (const Triangle& t : triangles) {
        const Vec3 normal = (points[t.points[1]] - points[t.points[0]]).Cross(points[t.points[2]] - points[t.points[0]]);
        EXPECT_GT(normal.z, 0.0);
        for (int32_t index : t.points) EXPECT_TRUE(allowed.count(index)) << index;
    }
}

TEST(TriangulatePolygon, CutsAConcaveOutlineIntoTrianglesCoveringItsArea) {
    // An L of area 3, its corners 10 to 15 of a larger point list.
    std::vector<Vec3> points(10);
    points.insert(points.end(), {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
    std::vector<Triangle> triangles{{{0, 1, 2}, 0, 0.5f}};  // already there: kept
    gTraces.clear();
    const float added = TriangulatePolygon({{10, 11, 12, 13, 14, 15}}, points, 7, triangles, Trace);
    ASSERT_EQ(triangles.size(), 5u);
    EXPECT_FLOAT_EQ(added, 6.0f);
    EXPECT_FLOAT_EQ(Sum(triangles), 6.5f);
    for (size_t i = 1; i < triangles.size(); ++i) EXPECT_EQ(triangles[i].polygon, 7);
    ExpectFacingUp({triangles.begin() + 1, triangles.end()}, points, {10, 11, 12, 13, 14, 15});
    EXPECT_TRUE(gTraces.empty());
}

// Clockwise outlines come out facing their own way, reversed like the outline.
TEST(TriangulatePolygon, KeepsTheWindingOfAClockwiseOutline) {
    const std::vector<Vec3> points{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    std::vector<Triangle> triangles;
    EXPECT_FLOAT_EQ(TriangulatePolygon({{0, 1, 2, 3}}, points, 0, triangles, nullptr), 2.0f);
    ASSERT_EQ(triangles.size(), 2u);
    for (const Triangle& t : triangles) {
        const Vec3 normal = (points[t.points[1]] - points[t.points[0]]).Cross(points[t.points[2]] - points[t.points[0]]);
        EXPECT_LT(normal.z, 0.0);
    }
}

TEST(TriangulatePolygon, TracesAnOutlineThatCrossesItself) {
    const std::vector<Vec3> points{{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};
    std::vector<Triangle> triangles;
    gTraces.clear();
    EXPECT_EQ(TriangulatePolygon({{0, 1, 2, 3}}, points, 0, triangles, Trace), 0.0f);
    EXPECT_TRUE(triangles.empty());
    EXPECT_EQ(gTraces, (std::vector<std::string>{"Tessellation Error: need combine callback"}));
    // Without a debug output the error goes nowhere.
    EXPECT_EQ(TriangulatePolygon({{0, 1, 2, 3}}, points, 0, triangles, nullptr), 0.0f);
}

}  // namespace

// The outline may face along any axis: its triangles cover its area in its own plane.
TEST(TriangulatePolygon, CutsOutlinesInEveryAxisPlane) {
    const struct {
        const char* name;
        std::vector<Vec3> points;
    } cases[] = {
        {"facing z", {{0, 0, 3}, {2, 0, 3}, {2, 1, 3}, {0, 1, 3}}},
        {"facing x", {{3, 0, 0}, {3, 2, 0}, {3, 2, 1}, {3, 0, 1}}},
        {"facing y", {{0, 3, 0}, {0, 3, 1}, {2, 3, 1}, {2, 3, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Triangle> triangles;
        EXPECT_FLOAT_EQ(TriangulatePolygon({{0, 1, 2, 3}}, c.points, 0, triangles, nullptr), 4.0f);
        EXPECT_EQ(triangles.size(), 2u);
    }
}

// A long band with corners all along both edges comes out as zigzag strips, whose every
// second triangle is turned round to keep the outline's facing.
TEST(TriangulatePolygon, KeepsTheFacingOfEveryTriangleOfABand) {
    std::vector<Vec3> points;
    for (int i = 0; i <= 6; ++i) points.push_back({static_cast<double>(i), 0.1 * (i % 2), 0.0});
    for (int i = 6; i >= 0; --i) points.push_back({static_cast<double>(i), 1.0 + 0.1 * (i % 2), 0.0});
    Polygon band;
    std::set<int32_t> all;
    for (int32_t i = 0; i < static_cast<int32_t>(points.size()); ++i) {
        band.indices.push_back(i);
        all.insert(i);
    }
    std::vector<Triangle> triangles;
    EXPECT_NEAR(TriangulatePolygon(band, points, 0, triangles, nullptr), 12.0, 1e-5);
    EXPECT_EQ(triangles.size(), 12u);
    ExpectFacingUp(triangles, points, all);
}
