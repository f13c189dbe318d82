#pragma once

#include <cstdint>
#include <functional>

#include "engine/GeometryEntries.h"
#include "engine/TriangulatePolygon.h"
#include "foundation/PointerList.h"
#include "foundation/String.h"
#include "platform/GlobalLookup.h"

// Progress of a long load: a text, then a position between a minimum and a maximum.
using GeometryProgress = std::function<void(const char* text, int32_t position, int32_t minimum, int32_t maximum)>;

// The geometry of LightWave object files (form LWOB) and host images, loaded once per name and
// shared by reference count; one cache per Simulation. Names are compared ignoring letter case.
//
// A Get loads the entry on first use (with the entries it is derived from) and adds one
// reference; every Get that returns an entry is matched by one Release of the same kind, and
// the last Release frees the entry. A failed Get returns null, keeps nothing and leaves the
// reason in LastError. Entries stay valid until their last Release or the cache's destruction,
// which frees whatever is left.
class GeometryCache {
public:
    GeometryCache() = default;
    ~GeometryCache();
    GeometryCache(const GeometryCache&) = delete;
    GeometryCache& operator=(const GeometryCache&) = delete;

    // The object's first PNTS chunk.
    PointSet* GetPoints(const char* fileName);
    // The object's first POLS chunk; the set holds a reference on the file's points.
    PolygonSet* GetPolygons(const char* fileName);
    // Area-weighted triangles of the polygons; the set holds a reference on the file's points.
    // Fails when the polygons give triangles but all of them have zero area.
    TriangleSet* GetTriangles(const char* fileName);
    // One unit normal per polygon (zero for polygons of fewer than three points).
    VectorSet* GetFaceNormals(const char* fileName);
    // The rotation of z onto each face normal.
    RotationSet* GetFaceRotations(const char* fileName);
    // One unit normal per point, from the normals of the faces around it.
    VectorSet* GetVertexNormals(const char* fileName);
    // The rotation of z onto each vertex normal.
    RotationSet* GetVertexRotations(const char* fileName);
    // The collision tree of the polygons with an area; root may be null. Fails for an object
    // whose polygons cut each other into more parts than BspBudget allows, which is still
    // served as points, polygons and triangles.
    CollisionTree* GetCollisionTree(const char* fileName);
    // The pixels of the first image of the host's "LW Image List" with that name.
    ImagePixels* GetImage(const char* imageName);

    // Each drops one reference of an entry of its own kind; an entry that is not listed (or
    // null) is left alone.
    void ReleasePoints(PointSet* entry);
    void ReleasePolygons(PolygonSet* entry);
    void ReleaseTriangles(TriangleSet* entry);
    void ReleaseFaceNormals(VectorSet* entry);
    void ReleaseFaceRotations(RotationSet* entry);
    void ReleaseVertexNormals(VectorSet* entry);
    void ReleaseVertexRotations(RotationSet* entry);
    void ReleaseCollisionTree(CollisionTree* entry);
    void ReleaseImage(ImagePixels* entry);

    // The host's global lookup, through which GetImage finds "LW Image List"; null (the
    // default) makes every GetImage fail.
    void SetGlobalLookup(GlobalLookup lookup) { lookup_ = lookup; }
    // Where tessellation errors are traced; the host's "System Calls" outputDebugString fits.
    void SetDebugOutput(DebugOutput output) { debugOutput_ = output; }
    // Why the last Get that failed did so: the file or image and the fault.
    const String& LastError() const { return lastError_; }

    // Called while a collision tree is built, when set: before ("Building collision structure
    // for <file>...", 0, 0, polygon count; only for more than 100 polygons) and after
    // ("Collision Structure Done", 0, 0, 0). Whoever loads on the user's behalf sets it for the
    // duration of the load and clears it afterwards.
    GeometryProgress progress;

private:
    template <class Entry>
    using Loader = bool (GeometryCache::*)(Entry&);

    template <class Entry>
    Entry* Get(RefCountedList<Entry>& list, const char* name, Loader<Entry> load);
    // Drops one reference; returns the entry when that was its last, for the caller to free.
    template <class Entry>
    Entry* Unreference(RefCountedList<Entry>& list, Entry* entry);

    bool LoadPoints(PointSet& entry);
    bool LoadPolygons(PolygonSet& entry);
    bool LoadTriangles(TriangleSet& entry);
    bool LoadFaceNormals(VectorSet& entry);
    bool LoadFaceRotations(RotationSet& entry);
    bool LoadVertexNormals(VectorSet& entry);
    bool LoadVertexRotations(RotationSet& entry);
    bool LoadCollisionTree(CollisionTree& entry);
    bool LoadImage(ImagePixels& entry);
    void BuildTriangles(const PolygonSet& polygons, TriangleSet& entry);
    bool BuildCollisionTree(const PolygonSet& polygons, const VectorSet& faceNormals, CollisionTree& entry);

    RefCountedList<PointSet> points_;
    RefCountedList<PolygonSet> polygons_;
    RefCountedList<TriangleSet> triangles_;
    RefCountedList<VectorSet> faceNormals_;
    RefCountedList<RotationSet> faceRotations_;
    RefCountedList<VectorSet> vertexNormals_;
    RefCountedList<RotationSet> vertexRotations_;
    RefCountedList<CollisionTree> collisionTrees_;
    RefCountedList<ImagePixels> images_;

    GlobalLookup lookup_ = nullptr;
    DebugOutput debugOutput_ = nullptr;
    String lastError_;
};
