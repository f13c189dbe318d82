/*
 * Builds objects in which every particle has one or two points of its own, split into parts small
 * enough for 16-bit point numbers. Both entry points check their parameters before any file is
 * opened, and WriteParts then walks the particle range. Within a part, WriteParticleShapes numbers
 * points from 0 again, while WriteParticleMap records the particle numbers of the whole range. The
 * two must lay out points and polygons in the same order, because the map refers to them by
 * position alone.
 */
#include "formats/PointObjectWriter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/LwobObject.h"

namespace {

constexpr uint32_t kPointPartSize = 65535;
// Two points per particle make 65534 points in a full part, numbered 0 to 65533.
constexpr uint32_t kSegmentPartSize = 32767;

// The shader name is not tested, as an object without a shader is valid.
bool HasParameters(uint32_t particleCount, const char* basePath, const char* surfaceName) {
    return particleCount > 0 && HasText(basePath) && HasText(surfaceName);
}

// V2PT: each point's particle; VFLG: each point's place in its particle's shape; P2PT:
// each polygon's particle.
bool WriteParticleMap(const std::string& path, uint32_t firstParticle, uint32_t particles, uint32_t pointsPerParticle,
                      ObjectMessages& messages) {
    // With firstParticle 32767, two particles and two points each, V2PT gets 32767, 32767, 32768,
    // 32768, VFLG gets 0, 1, 0, 1 and P2PT gets 32767, 32768.
    std::vector<uint32_t> pointParticles;
    std::vector<uint8_t> pointFlags;
    std::vector<uint32_t> polygonParticles;
    for (uint32_t k = 0; k < particles; ++k) {
        for (uint32_t p = 0; p < pointsPerParticle; ++p) {
            pointParticles.push_back(firstParticle + k);
            pointFlags.push_back(static_cast<uint8_t>(p));
        }
        polygonParticles.push_back(firstParticle + k);
    }
    ObjectFileOutput out(path);
    out.Begin(kFormParticleObject, kIdForm);
    out.LongsChunk(kChunkPointParticles, pointParticles);
    out.Chunk(kChunkElementFlags, pointFlags);
    out.LongsChunk(kChunkPolygonParticles, polygonParticles);
    out.End();
    return out.Finish(messages);
}

bool WriteParticleShapes(const std::string& path, uint32_t particles, uint32_t pointsPerParticle,
                         const char* surfaceName, const char* shaderName, ObjectMessages& messages) {
    std::vector<uint16_t> polygons;
    // A polygon record is its vertex count, its point numbers and its surface number, hence two
    // words beyond the points. Particle 3 of a two-point part gives 2, 6, 7, 1.
    polygons.reserve(size_t{particles} * (pointsPerParticle + 2));
    for (uint32_t k = 0; k < particles; ++k) {
        polygons.push_back(static_cast<uint16_t>(pointsPerParticle));
        for (uint32_t p = 0; p < pointsPerParticle; ++p) polygons.push_back(static_cast<uint16_t>(k * pointsPerParticle + p));
        polygons.push_back(1);  // the first and only surface
    }
    ObjectFileOutput out(path);
    out.Begin(kFormLwob, kIdForm);
    // All-zero coordinates put every point at the origin.
    out.ZerosChunk(kChunkPoints, sizeof(LwobPoint) * particles * pointsPerParticle);
    out.SurfaceNames(surfaceName);
    out.WordsChunk(kChunkPolygons, polygons);
    out.Surface(surfaceName, shaderName);
    out.End();
    return out.Finish(messages);
}

// Both files of a part are attempted; a failure ends the writing after the part.
int WriteParts(uint32_t particleCount, const char* basePath, uint32_t partSize, uint32_t pointsPerParticle,
               const char* surfaceName, const char* shaderName, ObjectMessages& messages) {
    int part = 1;
    // `first` is 64 bits wide because adding a part size to it near the top of the 32-bit range
    // would wrap and keep the loop running.
    for (uint64_t first = 0; first < particleCount; first += partSize, ++part) {
        // The last part takes what remains: 70000 particles in parts of 65535 give 65535 from
        // particle 0, then 4465 from particle 65535.
        const uint32_t particles = static_cast<uint32_t>(std::min<uint64_t>(partSize, particleCount - first));
        const bool mapped = WriteParticleMap(PartPath(basePath, part, "zdo"), static_cast<uint32_t>(first), particles,
                                             pointsPerParticle, messages);
        const bool shaped = WriteParticleShapes(PartPath(basePath, part, "lwo"), particles, pointsPerParticle,
                                                surfaceName, shaderName, messages);
        if (!mapped || !shaped) return kObjectWriteFailed;
    }
    return kObjectWriteOk;
}

}  // namespace

int WritePointObject(uint32_t particleCount, const char* basePath, const char* surfaceName, const char* shaderName,
                     ObjectMessages& messages) {
    if (!HasParameters(particleCount, basePath, surfaceName)) return InsufficientParameters(messages);
    // Exactly 65535 particles still make the single unnumbered file, with no map; 65536 make two
    // numbered parts, the second holding one particle.
    if (particleCount > kPointPartSize)
        return WriteParts(particleCount, basePath, kPointPartSize, 1, surfaceName, shaderName, messages);
    const bool written =
        WriteParticleShapes(std::string(basePath) + ".lwo", particleCount, 1, surfaceName, shaderName, messages);
    return written ? kObjectWriteOk : kObjectWriteFailed;
}

int WriteSegmentObject(uint32_t particleCount, const char* basePath, const char* surfaceName, const char* shaderName,
                       ObjectMessages& messages) {
    if (!HasParameters(particleCount, basePath, surfaceName)) return InsufficientParameters(messages);
    // Goes through WriteParts even when one part is enough, because a point's number is not its
    // particle's number here and the map has to supply it.
    return WriteParts(particleCount, basePath, kSegmentPartSize, 2, surfaceName, shaderName, messages);
}
