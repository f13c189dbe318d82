/*
 * Derives face normals from polygon points, combines them into vertex normals and turns normals
 * into orientations. VertexNormals relies on the result of FaceNormals, with one entry per polygon
 * in the same order. OrientationsFromNormals works on either list.
 */
#include "engine/SurfaceNormals.h"

#include <cmath>

#include "foundation/Matrix.h"

namespace {

// Below this, a normal has no horizontal part and the heading is left out.
constexpr double kHeadingTolerance = 1e-10;

Vec3 FaceNormal(const Polygon& polygon, std::span<const Vec3> points) {
    Vec3 sum;
    if (polygon.Count() < 3) return sum;
    const Vec3& p0 = points[static_cast<size_t>(polygon.indices[0])];
    for (size_t j = 2; j < polygon.indices.size(); ++j) {
        const Vec3& previous = points[static_cast<size_t>(polygon.indices[j - 1])];
        const Vec3& current = points[static_cast<size_t>(polygon.indices[j])];
        // Each term's length is its triangle's area, so larger triangles count more and reversed
        // ones in a concave fan cancel. A counterclockwise unit square in the xy plane sums (0, 0,
        // 0.5) twice, giving (0, 0, 1).
        sum += (previous - p0).Cross(current - p0) / 2.0;
    }
    sum.Normalize();
    return sum;
}

}  // namespace

std::vector<Vec3> FaceNormals(std::span<const Polygon> polygons, std::span<const Vec3> points) {
    std::vector<Vec3> normals;
    normals.reserve(polygons.size());
    for (const Polygon& polygon : polygons) normals.push_back(FaceNormal(polygon, points));
    return normals;
}

std::vector<Vec3> VertexNormals(std::span<const Polygon> polygons, std::span<const Vec3> faceNormals,
                                int32_t pointCount) {
    std::vector<Vec3> normals(static_cast<size_t>(pointCount));
    for (size_t i = 0; i < polygons.size(); ++i) {
        if (polygons[i].Count() < 3) continue;
        // Face normals carry no area, so large and small faces pull equally on a shared point.
        for (int32_t index : polygons[i].indices) normals[static_cast<size_t>(index)] += faceNormals[i];
    }
    for (Vec3& normal : normals) normal.Normalize();
    return normals;
}

Quaternion OrientationFromNormal(const Vec3& n) {
    const double e = std::sqrt(n.x * n.x + n.z * n.z);
    Matrix3 heading;
    if (e > kHeadingTolerance) heading = Matrix3{{{n.z / e, 0.0, n.x / e}, {0.0, 1.0, 0.0}, {-n.x / e, 0.0, n.z / e}}};
    // e and n.y serve as the cosine and sine of the pitch, which is why n must be a unit vector.
    // For n = (0.6, 0.8, 0), e is 0.6 and the third column of heading * pitch is (0.6, 0.8, 0).
    const Matrix3 pitch{{{1.0, 0.0, 0.0}, {0.0, e, n.y}, {0.0, -n.y, e}}};
    Matrix3 rotation = heading * pitch;
    rotation.TransposeInPlace();
    return rotation.ToQuaternion();
}

std::vector<Quaternion> OrientationsFromNormals(std::span<const Vec3> normals) {
    std::vector<Quaternion> rotations;
    rotations.reserve(normals.size());
    for (const Vec3& normal : normals) rotations.push_back(OrientationFromNormal(normal));
    return rotations;
}
