/*
 * Takes geometry from a cache and remembers that cache, so that each entry goes back to where it
 * came from.
 */
#include "project/HeldGeometry.h"

#include "engine/GeometryCache.h"

bool HeldGeometry::AcquireMesh(GeometryCache& cache, const char* fileName) {
    cache_ = &cache;
    triangles_ = cache.GetTriangles(fileName);
    faceNormals_ = cache.GetFaceNormals(fileName);
    if (triangles_ != nullptr && faceNormals_ != nullptr) return true;
    // One of the two may have loaded; Release returns it, along with any points or image held.
    Release();
    return false;
}

bool HeldGeometry::AcquirePoints(GeometryCache& cache, const char* fileName) {
    cache_ = &cache;
    points_ = cache.GetPoints(fileName);
    return points_ != nullptr;
}

bool HeldGeometry::AcquireImage(GeometryCache& cache, const char* imageName) {
    cache_ = &cache;
    image_ = cache.GetImage(imageName);
    return image_ != nullptr;
}

void HeldGeometry::Release() {
    // No cache means nothing was taken. Release clears the pointer at its end, so the destructor
    // may follow an explicit call.
    if (cache_ == nullptr) return;
    if (triangles_ != nullptr) cache_->ReleaseTriangles(triangles_);
    if (faceNormals_ != nullptr) cache_->ReleaseFaceNormals(faceNormals_);
    if (points_ != nullptr) cache_->ReleasePoints(points_);
    if (image_ != nullptr) cache_->ReleaseImage(image_);
    triangles_ = nullptr;
    faceNormals_ = nullptr;
    points_ = nullptr;
    image_ = nullptr;
    cache_ = nullptr;
}
