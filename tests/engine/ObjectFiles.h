#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/IffHandle.h"
#include "foundation/Vec3.h"

// LightWave object files written for a test with the IFF writer.

constexpr ChunkId kLwob = MakeChunkId("LWOB");

struct ObjectChunk {
    ChunkId id;
    std::vector<uint8_t> data;
};

// PNTS: each point as three big-endian floats.
ObjectChunk PointsChunk(const std::vector<Vec3>& points);
// POLS: each polygon as its vertex count, its indices and surface 1.
ObjectChunk PolygonsChunk(const std::vector<std::vector<uint16_t>>& polygons);
// Any chunk of big-endian words, for polygon data written by hand.
ObjectChunk WordsChunk(ChunkId id, const std::vector<uint16_t>& words);

// The cube from (-1, -1, -1) to (1, 1, 1): eight points, six outward-facing quads in the
// order +x, -x, +y, -y, +z, -z.
std::vector<Vec3> CubePoints();
std::vector<std::vector<uint16_t>> CubePolygons();

// A temporary folder for a test's files, removed with everything in it when it goes.
class ObjectFolder {
public:
    ObjectFolder();
    ~ObjectFolder();
    ObjectFolder(const ObjectFolder&) = delete;
    ObjectFolder& operator=(const ObjectFolder&) = delete;

    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    // FORM <type> holding the chunks in order; returns the file's path.
    std::string Write(const std::string& name, const std::vector<ObjectChunk>& chunks, ChunkId type = kLwob) const;
    // The cube as an LWOB file: SRFS, PNTS, POLS.
    std::string WriteCube(const std::string& name) const;

private:
    std::string folder_;
};
