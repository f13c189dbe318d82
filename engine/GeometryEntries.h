#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/BspNode.h"
#include "foundation/PointerList.h"
#include "foundation/Quaternion.h"
#include "foundation/String.h"
#include "foundation/Vec3.h"

// The entries of the geometry cache: data derived once from one object file (or one host
// image) and shared by everything that names that file. Each entry is owned by its
// GeometryCache; holders keep the pointer from a Get until their matching Release and never
// delete it.

// Every entry is found by the name it was asked for, compared ignoring letter case.
struct GeometryEntry : CachedFileEntry {
    explicit GeometryEntry(const char* name) : fileName(name) {}
    String fileName;
};

// The points of an object's first PNTS chunk, with their axis-aligned bounds.
struct PointSet : GeometryEntry {
    using GeometryEntry::GeometryEntry;
    int32_t Count() const { return static_cast<int32_t>(points.size()); }
    // center := (min + max) / 2 and halfSize := max - center per axis; both zero without points.
    void ComputeBounds();

    std::vector<Vec3> points;
    Vec3 center;
    Vec3 halfSize;
};

// One polygon of an object: its point indices in file order, each below the point count of
// the set's PointSet. The closing edge runs from the last index back to the first.
struct Polygon {
    int32_t Count() const { return static_cast<int32_t>(indices.size()); }
    std::vector<int32_t> indices;
};

// The polygons of an object's first POLS chunk. Holds one reference on the PointSet of the
// same file, which the cache releases when this set is freed.
struct PolygonSet : GeometryEntry {
    using GeometryEntry::GeometryEntry;
    int32_t Count() const { return static_cast<int32_t>(polygons.size()); }

    std::vector<Polygon> polygons;
    PointSet* pointSet = nullptr;
};

// A triangle for sampling the surface: three point indices, the polygon it came from (also
// the index of its face normal and face rotation) and its share of the object's area.
struct Triangle {
    std::array<int32_t, 3> points{};
    int32_t polygon = 0;
    // While the set is built: |(p1 - p0) x (p2 - p0)|, twice the area. Afterwards that over
    // the set's totalArea, so that the weights of a set sum to 1.
    float weight = 0.0f;
};

// The object's polygons cut into triangles, weighted by area. Holds one reference on the
// PointSet its indices refer to, which the cache releases when this set is freed.
struct TriangleSet : GeometryEntry {
    using GeometryEntry::GeometryEntry;
    int32_t Count() const { return static_cast<int32_t>(triangles.size()); }
    // Divides every weight by totalArea and records the running sums for IndexForWeight.
    // totalArea must be above 0.
    void FinishWeights();
    // The first triangle at which the running sum of the weights, added up in float from the
    // first triangle, reaches v; the last triangle when the sum never does. The set must not
    // be empty. O(log n), the same answer as the scan from the first triangle.
    int32_t IndexForWeight(float v) const;

    std::vector<Triangle> triangles;
    float totalArea = 0.0f;  // the sum of the unnormalised weights
    PointSet* pointSet = nullptr;

private:
    std::vector<float> runningSums_;  // runningSums_[i]: weights 0 to i added in order
};

// One vector per polygon (face normals) or per point (vertex normals); unit length, or zero
// where there is no surface.
struct VectorSet : GeometryEntry {
    using GeometryEntry::GeometryEntry;
    int32_t Count() const { return static_cast<int32_t>(vectors.size()); }
    std::vector<Vec3> vectors;
};

// One rotation per normal of a VectorSet: the heading-then-pitch rotation that carries the
// z axis onto that normal.
struct RotationSet : GeometryEntry {
    using GeometryEntry::GeometryEntry;
    int32_t Count() const { return static_cast<int32_t>(rotations.size()); }
    std::vector<Quaternion> rotations;
};

// The collision tree of an object's polygons; root is null when no polygon had an area.
struct CollisionTree : GeometryEntry {
    using GeometryEntry::GeometryEntry;
    std::unique_ptr<BspNode> root;
};

// 0xFF000000 | blue << 16 | green << 8 | red: red in the low byte, opaque.
constexpr uint32_t PackPixel(uint8_t red, uint8_t green, uint8_t blue) {
    return 0xFF000000u | static_cast<uint32_t>(blue) << 16 | static_cast<uint32_t>(green) << 8 | red;
}

// The pixels of a host image, row by row from the top: pixel (x, y) at y x width + x.
struct ImagePixels : GeometryEntry {
    using GeometryEntry::GeometryEntry;
    // World units per pixel side where an image is laid out as a source or drawn.
    static constexpr float kPixelSize = 0.001f;

    int32_t height = 0;
    int32_t width = 0;
    std::vector<uint32_t> pixels;
    float pixelSize = kPixelSize;
};
