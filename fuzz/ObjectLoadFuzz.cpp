// Loads arbitrary bytes as a LightWave object through every getter of a fresh geometry
// cache, draws points on the triangles and asks the collision tree about them, so that the
// reader, the tessellation, the normals and the tree building all meet the input.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/GeometryCache.h"
#include "engine/PointOnTriangles.h"

namespace {

// The cache reads objects by name: each input goes into one in-memory file per process, named
// through /proc so that nothing is left on disk.
int ScratchFile() {
    static const int fd = memfd_create("fuzz-object", 0);
    return fd;
}

std::string ScratchPath() { return "/proc/self/fd/" + std::to_string(ScratchFile()); }

bool WriteScratch(const uint8_t* data, size_t size) {
    const int fd = ScratchFile();
    if (fd < 0 || ftruncate(fd, 0) != 0) return false;
    return size == 0 || pwrite(fd, data, size, 0) == static_cast<ssize_t>(size);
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
    const std::string scratch = ScratchPath();
    const char* path = scratch.c_str();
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
