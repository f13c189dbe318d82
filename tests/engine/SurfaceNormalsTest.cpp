#include "engine/SurfaceNormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/Matrix.h"

namespace {

std::string Text(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

Vec3 Unit(Vec3 v) {
    v.Normalize();
    return v;
}

// For every unit normal the rotation carries z onto it, keeps the x axis level (heading then
// pitch, no bank) and is a proper rotation.
TEST(OrientationFromNormal, CarriesZOntoTheNormalWithoutBank) {
    const std::vector<Vec3> normals{{0, 0, 1},  {0, 0, -1}, {1, 0, 0},  {-1, 0, 0},        {0, 1, 0},
                                    {0, -1, 0}, Unit({1, 1, 1}), Unit({-2, 0.5, -3}), Unit({0, -3, 1e-12})};
    for (const Vec3& n : normals) {
        const Matrix3 m = OrientationFromNormal(n).ToMatrix3();
        const Vec3 z = m.TransformVector({0, 0, 1});
        const Vec3 x = m.TransformVector({1, 0, 0});
        EXPECT_NEAR((z - n).Length(), 0.0, 1e-12) << Text(n) << " gives " << Text(z);
        EXPECT_NEAR(x.y, 0.0, 1e-12) << Text(n);
        EXPECT_NEAR(x.Length(), 1.0, 1e-12) << Text(n);
    }
}

TEST(OrientationFromNormal, TurnsZOntoYByPitchAlone) {
    const Quaternion q = OrientationFromNormal({0, 1, 0});
    EXPECT_NEAR(q.w, std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(q.x, -std::sqrt(0.5), 1e-15);
    EXPECT_EQ(q.y, 0.0);
    EXPECT_EQ(q.z, 0.0);
}

// A fan sums to the polygon's area vector, so a concave outline still gets its true normal.
TEST(FaceNormals, FollowTheWindingOfConcavePolygons) {
    const std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 1, 0}, {0, 4, 0}};
    const std::vector<Polygon> polygons{{{0, 1, 2, 3, 4}}, {{4, 3, 2, 1, 0}}, {{0, 1}}, {{}}};
    EXPECT_EQ(FaceNormals(polygons, points), (std::vector<Vec3>{{0, 0, 1}, {0, 0, -1}, {0, 0, 0}, {0, 0, 0}}));
}

}  // namespace
