#pragma once

#include <span>
#include <vector>

#include "engine/GeometryEntries.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

// Normals and orientations of an object's surface. Every polygon index must lie within points.

// One unit normal per polygon: the fan (p0, p[j-1], p[j]) of its points summed as
// (p[j-1] - p0) x (p[j] - p0) / 2, normalised. Zero for polygons of fewer than three points.
std::vector<Vec3> FaceNormals(std::span<const Polygon> polygons, std::span<const Vec3> points);

// One unit normal per point: the sum of the face normals of the polygons of three or more
// points that use it (once for every place it holds in a polygon), normalised. Zero for a
// point that no such polygon uses.
std::vector<Vec3> VertexNormals(std::span<const Polygon> polygons, std::span<const Vec3> faceNormals,
                                int32_t pointCount);

// The heading-then-pitch rotation that carries the z axis onto a unit normal n. With
// e = |(n.x, 0, n.z)|: H is the heading rotation (identity when e <= 1e-10), P the pitch
// rotation, and the result is the quaternion of the transpose of H x P.
Quaternion OrientationFromNormal(const Vec3& n);

// OrientationFromNormal of every normal, in order.
std::vector<Quaternion> OrientationsFromNormals(std::span<const Vec3> normals);
