// Loads arbitrary bytes as a LightWave object through every getter of a fresh geometry
// cache, draws points on the triangles and asks the collision tree about them, so that the
// reader, the tessellation, the normals and the tree building all meet the input.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/GeometryCache.h"
#include "engine/PointOnTriangles.h"

namespace {

void RemoveScratch();

// One scratch file per fuzzing process, rewritten for every input and removed at exit.
const std::string& ScratchPath() {
    static const std::string path = [] {
        std::string pattern = "/tmp/fuzz-object-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) close(fd);
        std::atexit(RemoveScratch);
        return pattern;
    }();
    return path;
}

void RemoveScratch() { unlink(ScratchPath().c_str()); }

bool WriteScratch(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void Probe(const TriangleSet* triangles, const CollisionTree* tree) {
    int32_t index = 0;
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = PointOnTriangles(triangles, index, i % 2 == 0 ? PickOrder::Random : PickOrder::Ordered);
        if (tree != nullptr && tree->root != nullptr) tree->root->ClassifyPoint(p);
        ++index;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteScratch(data, size)) return 0;
    const char* path = ScratchPath().c_str();
    GeometryCache cache;
    PointSet* points = cache.GetPoints(path);
    TriangleSet* triangles = cache.GetTriangles(path);
    RotationSet* faceRotations = cache.GetFaceRotations(path);
    RotationSet* vertexRotations = cache.GetVertexRotations(path);
    CollisionTree* tree = cache.GetCollisionTree(path);
    Probe(triangles, tree);
    cache.ReleaseCollisionTree(tree);
    cache.ReleaseVertexRotations(vertexRotations);
    cache.ReleaseFaceRotations(faceRotations);
    cache.ReleaseTriangles(triangles);
    cache.ReleasePoints(points);
    return 0;
}
