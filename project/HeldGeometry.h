#pragma once

class GeometryCache;
struct ImagePixels;
struct PointSet;
struct TriangleSet;
struct VectorSet;

// The geometry an item's drawables show, held from the geometry cache: one reference per entry
// taken, given back by Release or the destructor, so the cache must outlive the holder.
class HeldGeometry {
public:
    HeldGeometry() = default;
    HeldGeometry(const HeldGeometry&) = delete;
    HeldGeometry& operator=(const HeldGeometry&) = delete;
    ~HeldGeometry() { Release(); }

    // The object's area-weighted triangles and their face normals; false (holding neither)
    // when either does not load.
    bool AcquireMesh(GeometryCache& cache, const char* fileName);
    bool AcquirePoints(GeometryCache& cache, const char* fileName);
    bool AcquireImage(GeometryCache& cache, const char* imageName);
    // Gives back every entry held.
    void Release();

    const TriangleSet* Triangles() const { return triangles_; }
    const VectorSet* FaceNormals() const { return faceNormals_; }
    const PointSet* Points() const { return points_; }
    const ImagePixels* Image() const { return image_; }

private:
    GeometryCache* cache_ = nullptr;  // set while anything is held
    TriangleSet* triangles_ = nullptr;
    VectorSet* faceNormals_ = nullptr;
    PointSet* points_ = nullptr;
    ImagePixels* image_ = nullptr;
};
