#pragma once

#include <cstdint>
#include <vector>

#include "engine/GeometryEntries.h"
#include "foundation/String.h"
#include "foundation/Vec3.h"

// Reads the geometry of LightWave object files of IFF form LWOB: the first PNTS chunk (points
// as three big-endian 32-bit floats each) and the first POLS chunk (per polygon a 16-bit
// vertex count, that many 16-bit point indices and a 16-bit surface number; a negative surface
// number is followed by a count of detail polygons, which are skipped).
//
// Other forms (LWO2 and the rest) are refused, never guessed at. Every fault ends the read
// with false and `error` naming the file and what is wrong; nothing is read past a chunk's end.
class ObjectFileReader {
public:
    // The points of the first PNTS chunk (its size / 12 of them); every coordinate must be a
    // finite number.
    static bool ReadPoints(const char* fileName, std::vector<Vec3>& points, String& error);
    // The polygons of the first POLS chunk; every point index must be below pointCount, the
    // number of points the indices will be looked up in.
    static bool ReadPolygons(const char* fileName, int32_t pointCount, std::vector<Polygon>& polygons,
                             String& error);
};
