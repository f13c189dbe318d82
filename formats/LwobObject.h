#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "formats/IffHandle.h"

constexpr ChunkId kFormLwob = MakeChunkId("LWOB");
constexpr ChunkId kChunkPoints = MakeChunkId("PNTS");
constexpr ChunkId kChunkPolygons = MakeChunkId("POLS");
constexpr ChunkId kChunkSurfaceNames = MakeChunkId("SRFS");
constexpr ChunkId kChunkSurface = MakeChunkId("SURF");

// The most points an object can hold: polygons name their points with 16-bit indices.
constexpr uint32_t kMaxObjectPoints = 65535;

// A point as the file stores it: three big-endian 32-bit floats.
struct LwobPoint {
    uint8_t xyz[12];
};
static_assert(sizeof(LwobPoint) == 12);

// A LightWave object file (FORM "LWOB") read whole and checked: every top-level chunk in
// file order, the points, and the polygons with every index below the point count and
// every record inside its chunk. Objects of the newer form (FORM "LWO2") are refused.
class LwobObject {
public:
    struct Chunk {
        ChunkId id;
        std::vector<uint8_t> data;
    };
    // A polygon of the "POLS" chunk. A top-level polygon with a negative surface number
    // is followed in the list by its detailCount detail polygons.
    struct Polygon {
        uint32_t firstIndex;  // into Indices()
        uint16_t vertexCount;
        int16_t surface;  // as in the file: negative when detail polygons follow
        uint16_t detailCount;
        bool isDetail;
    };

    // False for a file that cannot be opened or read, is not FORM "LWOB", is malformed, or
    // holds more than one "PNTS" or "POLS" chunk.
    bool Load(const char* path);
    bool Read(std::FILE* file);

    std::span<const Chunk> Chunks() const { return chunks_; }
    std::span<const LwobPoint> Points() const { return points_; }
    std::span<const Polygon> Polygons() const { return polygons_; }
    std::span<const uint16_t> Indices() const { return indices_; }
    std::span<const uint16_t> IndicesOf(const Polygon& polygon) const {
        return std::span<const uint16_t>(indices_).subspan(polygon.firstIndex, polygon.vertexCount);
    }
    // The polygons that are not details of another.
    uint32_t TopLevelCount() const { return topLevelCount_; }

private:
    bool ReadChunks(IffHandle& iff, int64_t fileSize);
    bool ReadPolygons(std::span<const uint8_t> data);
    bool ReadPolygon(std::span<const uint8_t> data, size_t& at, bool isDetail);

    std::vector<Chunk> chunks_;
    std::vector<LwobPoint> points_;
    std::vector<Polygon> polygons_;
    std::vector<uint16_t> indices_;
    uint32_t topLevelCount_ = 0;
};

// Appends a polygon's record as "POLS" holds it: the vertex count, the point each vertex
// names (vertex j names pointOf(j), which must fit 16 bits), the surface number and, for a
// polygon that details follow, their count.
template <typename PointOf>
void AppendPolygonRecord(std::vector<uint16_t>& words, const LwobObject::Polygon& polygon, PointOf pointOf) {
    words.push_back(polygon.vertexCount);
    for (uint32_t j = 0; j < polygon.vertexCount; ++j) words.push_back(static_cast<uint16_t>(pointOf(j)));
    words.push_back(static_cast<uint16_t>(polygon.surface));
    if (polygon.surface < 0) words.push_back(polygon.detailCount);
}

struct ObjectGeometryCount {
    uint32_t points = 0;
    uint32_t polygons = 0;  // detail polygons included
};

// Counts the points and polygons of the object; true when it reads and has points.
bool CountObjectGeometry(const char* path, ObjectGeometryCount& count);
