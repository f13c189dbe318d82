/*
 * Feeds hand-written rings of points to a BspPolygon and checks what its vertex list holds
 * afterwards. One test runs a table of rings through Clean and compares the survivors in order,
 * and the other covers appending and clearing. Vertices are reduced to their points before
 * comparison, so nothing else they hold is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BspPolygon.h"

namespace {

std::vector<Vec3> PointsOf(const BspPolygon& polygon) {
    std::vector<Vec3> points;
    for (const BspVertex& vertex : polygon.Vertices()) points.push_back(vertex.point);
    return points;
}

// Prints x and y alone, as the rings that Clean is expected to leave standing lie in z = 0.
std::string Describe(const std::vector<Vec3>& points) {
    std::string text;
    for (const Vec3& p : points) text += "(" + std::to_string(p.x) + " " + std::to_string(p.y) + ") ";
    return text;
}

// The kept points are compared in order from the first survivor, so a ring that loses its first
// vertex is expected to start at its second.
struct CleanCase {
    const char* name;
    std::vector<Vec3> ring;
    std::vector<Vec3> kept;
};

}  // namespace

// Every vertex is judged once, in ring order, against the neighbours it has at that moment.
TEST(BspPolygon, CleanRemovesRedundantVertices) {
    const CleanCase cases[] = {
        {"square stays",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"point on a straight edge",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}},
         {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}},
        {"first vertex judged against the last",
         {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}},
         {{2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
        {"repeated vertex", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        {"vertices closer than 1e-10",
         {{0, 0, 0}, {1, 0, 0}, {1, 5e-11, 0}, {1, 1, 0}},
         {{0, 0, 0}, {1, 5e-11, 0}, {1, 1, 0}}},
        // (1,1) continues the edge up to the spike, then the tip (1,2) reverses; the second (1,1)
        // is judged after both went, against (1,0) and (0,1), and stays.
        {"spike",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 1, 0}, {0, 1, 0}},
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"all on one line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {}},
        {"one vertex", {{3, 4, 5}}, {}},
        {"no vertex", {}, {}},
    };
    for (const CleanCase& c : cases) {
        // The normal is handed in, not worked out from the ring, so the last check can demand it
        // unchanged even where Clean removes every vertex.
        BspPolygon polygon({0, 0, 1});
        for (const Vec3& p : c.ring) polygon.Append(p);
        polygon.Clean();
        EXPECT_EQ(PointsOf(polygon), c.kept) << c.name << ": got " << Describe(PointsOf(polygon));
        EXPECT_EQ(polygon.Normal(), (Vec3{0, 0, 1})) << c.name;
    }
}

TEST(BspPolygon, AppendAndClear) {
    BspPolygon polygon({1, 0, 0});
    polygon.Append({0, 1, 2});
    polygon.Append({3, 4, 5});
    EXPECT_EQ(polygon.Count(), 2u);
    EXPECT_EQ(polygon.First().point, (Vec3{0, 1, 2}));
    polygon.Clear();
    EXPECT_EQ(polygon.Count(), 0u);
}
