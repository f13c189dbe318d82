/*
 * Loads object geometry and host images on demand and shares each result by name through
 * reference-counted lists. Get finds an entry or runs its loader, then counts one reference;
 * Unreference takes one back and returns an entry with none left, for the Release methods to
 * delete. Derived data is built through the other getters, so vertex rotations pull in vertex
 * normals, which pull in polygons, points and face normals. Polygon and triangle sets keep a
 * reference on the points they index, and their releases must give it back. The loader that meets
 * a fault leaves the reason in lastError_, and null or false carries the failure up.
 */
#include "engine/GeometryCache.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/ObjectFileReader.h"
#include "engine/SurfaceNormals.h"
#include "platform/ImageList.h"

namespace {

// A face normal shorter than this has no plane to give the collision tree.
constexpr double kNormalTolerance = 1e-10;
// Objects with more polygons than this announce the collision tree build.
constexpr int32_t kProgressPolygonCount = 100;

template <class Entry>
Entry* FindByFileName(RefCountedList<Entry>& list, const char* name) {
    // The walk moves the list's own position, so a caller must not rely on an earlier current
    // entry after a lookup.
    for (Entry* entry = list.First(); entry; entry = list.Next())
        if (entry->fileName.CompareNoCase(name) == 0) return entry;
    return nullptr;
}

template <class Entry>
void DeleteAll(RefCountedList<Entry>& list) {
    // Each round starts again at First, since the entry it stood on has gone; the loop ends when
    // the list is empty.
    while (Entry* entry = list.First()) {
        // Unlinking comes before the delete, so the list never holds a pointer to a freed entry.
        list.RemoveCurrent();
        delete entry;
    }
}

// The name after its last folder separator, of either kind.
String FilePart(const String& path) {
    const char* text = path.Text();
    // "objects/ship.lwo" gives "ship.lwo"; a path without a separator comes back whole, and one
    // that ends in a separator gives an empty name.
    for (const char* c = text; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\') text = c + 1;
    return String(text);
}

HostImageId FindImage(const ImageList& list, const char* name) {
    // Id 0 ends the walk and is also the answer for a name that is not found, so callers test for
    // 0.
    for (HostImageId image = list.first(); image != 0; image = list.next(image)) {
        const char* imageName = list.name(image);
        if (imageName != nullptr && String(imageName).CompareNoCase(name) == 0) return image;
    }
    return 0;
}

}  // namespace

// Frees entries whatever their reference count. The points may go before the sets that refer to
// them, because those sets hold plain pointers and only ReleasePolygons and ReleaseTriangles
// follow them.
GeometryCache::~GeometryCache() {
    DeleteAll(points_);
    DeleteAll(polygons_);
    DeleteAll(triangles_);
    DeleteAll(faceNormals_);
    DeleteAll(faceRotations_);
    DeleteAll(vertexNormals_);
    DeleteAll(vertexRotations_);
    DeleteAll(collisionTrees_);
    DeleteAll(images_);
}

// A new entry joins the list only after its loader succeeds. Until then the unique_ptr owns it, so
// a failed load leaves nothing behind and the next Get for that name tries again.
template <class Entry>
Entry* GeometryCache::Get(RefCountedList<Entry>& list, const char* name, Loader<Entry> load) {
    assert(name != nullptr);
    Entry* entry = FindByFileName(list, name);
    if (entry == nullptr) {
        auto loaded = std::make_unique<Entry>(name);
        if (!(this->*load)(*loaded)) return nullptr;
        entry = loaded.release();
    }
    // Runs for a found entry as well as a new one: for a found entry it counts one more reference,
    // so two Gets need two Releases.
    list.Add(entry);
    return entry;
}

template <class Entry>
Entry* GeometryCache::Unreference(RefCountedList<Entry>& list, Entry* entry) {
    // The search compares addresses and comes before any read of the entry, so a pointer that is
    // no longer listed is not dereferenced. It also places the list on the entry that
    // ReleaseCurrent acts on.
    if (entry == nullptr || list.IndexOf(entry) < 0) return nullptr;
    list.ReleaseCurrent();
    // The count is read after the release, so ReleaseCurrent must leave the deleting to the
    // caller.
    return entry->refCount <= 0 ? entry : nullptr;
}

// Getters and releases, one pair per list.

PointSet* GeometryCache::GetPoints(const char* fileName) { return Get(points_, fileName, &GeometryCache::LoadPoints); }
PolygonSet* GeometryCache::GetPolygons(const char* fileName) {
    return Get(polygons_, fileName, &GeometryCache::LoadPolygons);
}
TriangleSet* GeometryCache::GetTriangles(const char* fileName) {
    return Get(triangles_, fileName, &GeometryCache::LoadTriangles);
}
VectorSet* GeometryCache::GetFaceNormals(const char* fileName) {
    return Get(faceNormals_, fileName, &GeometryCache::LoadFaceNormals);
}
RotationSet* GeometryCache::GetFaceRotations(const char* fileName) {
    return Get(faceRotations_, fileName, &GeometryCache::LoadFaceRotations);
}
VectorSet* GeometryCache::GetVertexNormals(const char* fileName) {
    return Get(vertexNormals_, fileName, &GeometryCache::LoadVertexNormals);
}
RotationSet* GeometryCache::GetVertexRotations(const char* fileName) {
    return Get(vertexRotations_, fileName, &GeometryCache::LoadVertexRotations);
}
CollisionTree* GeometryCache::GetCollisionTree(const char* fileName) {
    return Get(collisionTrees_, fileName, &GeometryCache::LoadCollisionTree);
}
ImagePixels* GeometryCache::GetImage(const char* imageName) { return Get(images_, imageName, &GeometryCache::LoadImage); }

// Deleting null does nothing, which covers an entry that still has holders, is not listed or is
// null.
void GeometryCache::ReleasePoints(PointSet* entry) { delete Unreference(points_, entry); }

// A polygon set gives its points back when it goes, so that a reloaded object never indexes
// the points of an older version of its file.
void GeometryCache::ReleasePolygons(PolygonSet* entry) {
    PolygonSet* freed = Unreference(polygons_, entry);
    if (freed == nullptr) return;
    // The points outlive the set if somebody else holds them: after one GetPoints and one
    // GetPolygons the count is 2, and this brings it to 1.
    ReleasePoints(freed->pointSet);
    delete freed;
}

void GeometryCache::ReleaseTriangles(TriangleSet* entry) {
    TriangleSet* freed = Unreference(triangles_, entry);
    if (freed == nullptr) return;
    // Gives back the reference LoadTriangles added for this set, which is separate from the one a
    // polygon set holds.
    ReleasePoints(freed->pointSet);
    delete freed;
}

void GeometryCache::ReleaseFaceNormals(VectorSet* entry) { delete Unreference(faceNormals_, entry); }
void GeometryCache::ReleaseFaceRotations(RotationSet* entry) { delete Unreference(faceRotations_, entry); }
void GeometryCache::ReleaseVertexNormals(VectorSet* entry) { delete Unreference(vertexNormals_, entry); }
void GeometryCache::ReleaseVertexRotations(RotationSet* entry) { delete Unreference(vertexRotations_, entry); }
void GeometryCache::ReleaseCollisionTree(CollisionTree* entry) { delete Unreference(collisionTrees_, entry); }
void GeometryCache::ReleaseImage(ImagePixels* entry) { delete Unreference(images_, entry); }

// Loaders. Each fills a new entry; on failure the cache frees it and LastError says why. An
// entry derived from others gets them and releases them again before it returns.

bool GeometryCache::LoadPoints(PointSet& entry) {
    if (!ObjectFileReader::ReadPoints(entry.fileName.Text(), entry.points, lastError_)) return false;
    // Must follow the read, as the bounds are taken from the finished point list.
    entry.ComputeBounds();
    return true;
}

// The indices are checked against the points this cache holds for the file, which are what
// every later lookup uses, even when they were read from an older version of the file.
bool GeometryCache::LoadPolygons(PolygonSet& entry) {
    PointSet* points = GetPoints(entry.fileName.Text());
    if (points == nullptr) return false;
    if (!ObjectFileReader::ReadPolygons(entry.fileName.Text(), points->Count(), entry.polygons, lastError_)) {
        // Without this the reference taken above would never be returned and the points would stay
        // until the cache is destroyed.
        ReleasePoints(points);
        return false;
    }
    // The reference from GetPoints passes to the set here, so it is not released on success.
    entry.pointSet = points;
    return true;
}

bool GeometryCache::LoadTriangles(TriangleSet& entry) {
    PolygonSet* polygons = GetPolygons(entry.fileName.Text());
    if (polygons == nullptr) return false;
    BuildTriangles(*polygons, entry);
    // All-degenerate triangles would divide by a zero (or overflowed) area.
    const bool weighable = entry.triangles.empty() || (entry.totalArea > 0.0f && std::isfinite(entry.totalArea));
    if (weighable) {
        entry.pointSet = polygons->pointSet;
        // Adds the set's own reference while the polygons still hold theirs. If ReleasePolygons
        // ran first and nobody else held the points, they would be freed under the triangles.
        points_.Add(entry.pointSet);
        // An object with only one- or two-point polygons loads as an empty set; its totalArea is
        // 0, which FinishWeights does not accept.
        if (!entry.triangles.empty()) entry.FinishWeights();
    } else {
        lastError_.Format("%s: the polygons have no measurable area to spread triangles over", entry.fileName.Text());
    }
    ReleasePolygons(polygons);
    return weighable;
}

void GeometryCache::BuildTriangles(const PolygonSet& polygons, TriangleSet& entry) {
    const std::vector<Vec3>& points = polygons.pointSet->points;
    // Skipped polygons still use up an index, so Triangle::polygon stays in step with the face
    // normals: polygons of 2, 3 and 4 points give triangles marked 1 and 2, none marked 0.
    for (int32_t i = 0; i < polygons.Count(); ++i) {
        const Polygon& polygon = polygons.polygons[static_cast<size_t>(i)];
        if (polygon.Count() < 3) continue;
        if (polygon.Count() > 3) {
            entry.totalArea += TriangulatePolygon(polygon, points, i, entry.triangles, debugOutput_);
            continue;
        }
        const std::vector<int32_t>& v = polygon.indices;
        // The weight is twice the area, so legs of 1 and 2 at a right angle give 2. FinishWeights
        // divides the factor out again.
        const Triangle triangle{{v[0], v[1], v[2]}, i, CrossProductWeight(points, v[0], v[1], v[2])};
        entry.totalArea += triangle.weight;
        entry.triangles.push_back(triangle);
    }
}

bool GeometryCache::LoadFaceNormals(VectorSet& entry) {
    PolygonSet* polygons = GetPolygons(entry.fileName.Text());
    if (polygons == nullptr) return false;
    entry.vectors = FaceNormals(polygons->polygons, polygons->pointSet->points);
    // Comes after the normals are computed, because the release may free the polygons and points
    // they are computed from.
    ReleasePolygons(polygons);
    return true;
}

bool GeometryCache::LoadFaceRotations(RotationSet& entry) {
    VectorSet* normals = GetFaceNormals(entry.fileName.Text());
    if (normals == nullptr) return false;
    entry.rotations = OrientationsFromNormals(normals->vectors);
    ReleaseFaceNormals(normals);
    return true;
}

bool GeometryCache::LoadVertexNormals(VectorSet& entry) {
    // Holding the polygons across the next call lets GetFaceNormals find them listed, so the
    // file's polygons are not read twice.
    PolygonSet* polygons = GetPolygons(entry.fileName.Text());
    VectorSet* faceNormals = polygons ? GetFaceNormals(entry.fileName.Text()) : nullptr;
    if (faceNormals != nullptr)
        entry.vectors = VertexNormals(polygons->polygons, faceNormals->vectors, polygons->pointSet->Count());
    // Both releases accept null, so the failure paths need no branches of their own.
    ReleaseFaceNormals(faceNormals);
    ReleasePolygons(polygons);
    return faceNormals != nullptr;
}

bool GeometryCache::LoadVertexRotations(RotationSet& entry) {
    VectorSet* normals = GetVertexNormals(entry.fileName.Text());
    if (normals == nullptr) return false;
    entry.rotations = OrientationsFromNormals(normals->vectors);
    ReleaseVertexNormals(normals);
    return true;
}

bool GeometryCache::LoadCollisionTree(CollisionTree& entry) {
    PolygonSet* polygons = GetPolygons(entry.fileName.Text());
    VectorSet* faceNormals = polygons ? GetFaceNormals(entry.fileName.Text()) : nullptr;
    // The tree is attempted only with both inputs at hand; otherwise lastError_ keeps the reason
    // from the getter that failed.
    const bool built = faceNormals != nullptr && BuildCollisionTree(*polygons, *faceNormals, entry);
    ReleaseFaceNormals(faceNormals);
    ReleasePolygons(polygons);
    return built;
}

// Polygons go into the tree in file order; the first with an area makes the root. A tree
// past its budget is dropped: the object still serves every other entry.
bool GeometryCache::BuildCollisionTree(const PolygonSet& polygons, const VectorSet& faceNormals,
                                       CollisionTree& entry) {
    // An empty std::function throws when called, so each call tests it first. 100 polygons pass
    // unannounced, 101 do not.
    if (progress && polygons.Count() > kProgressPolygonCount) {
        const String text = "Building collision structure for " + FilePart(entry.fileName) + "...";
        progress(text.Text(), 0, 0, polygons.Count());
    }
    const std::vector<Vec3>& points = polygons.pointSet->points;
    // One budget is handed to every AddPolygon call, so the limit applies to the whole tree and
    // not to each polygon.
    BspBudget budget = BspBudget::ForPolygons(polygons.polygons.size());
    bool withinBudget = true;
    for (size_t i = 0; i < polygons.polygons.size() && withinBudget; ++i) {
        const Polygon& polygon = polygons.polygons[i];
        const Vec3& normal = faceNormals.vectors[i];
        // Polygons whose points lie on one line have no usable normal and are skipped like those
        // with too few points. The index still advances, keeping polygons and normals paired.
        if (polygon.Count() < 3 || normal.Length() <= kNormalTolerance) continue;
        BspPolygon face(normal);
        for (int32_t index : polygon.indices) face.Append(points[static_cast<size_t>(index)]);
        withinBudget = BspNode::AddPolygon(entry.root, std::move(face), &budget);
    }
    // Sent for small objects too, and also when the budget ran out, so a display opened by the
    // first message is told of the end either way.
    if (progress) progress("Collision Structure Done", 0, 0, 0);
    // An object whose polygons were all skipped also succeeds, with a null root.
    if (withinBudget) return true;
    entry.root.reset();
    lastError_.Format("%s: too complex for a collision tree: its %d polygons cut each other into too many parts",
                      entry.fileName.Text(), polygons.Count());
    return false;
}

bool GeometryCache::LoadImage(ImagePixels& entry) {
    const ImageList* list = LookupService<ImageList>(lookup_);
    // A missing image list and an unknown name both end as 0 and share one error text.
    const HostImageId image = list ? FindImage(*list, entry.fileName.Text()) : 0;
    if (image == 0) {
        lastError_.Format("%s: the host has no image of that name", entry.fileName.Text());
        return false;
    }
    int32_t width = 0;
    int32_t height = 0;
    list->size(image, &width, &height);
    // The product is taken in 64 bits because 50000 x 50000 is 2,500,000,000, beyond the int32_t
    // limit of 2,147,483,647. A width or height of 0 passes and gives no pixels.
    if (width < 0 || height < 0 || int64_t{width} * height > std::numeric_limits<int32_t>::max()) {
        lastError_.Format("%s: the host gives the image a size of %d x %d pixels", entry.fileName.Text(), width, height);
        return false;
    }
    entry.width = width;
    entry.height = height;
    entry.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Cleared for each pixel, so a call that writes nothing gives opaque black and not the
            // previous pixel's colour.
            uint8_t rgb[3] = {0, 0, 0};
            list->rgb(image, x, y, rgb);
            entry.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                PackPixel(rgb[0], rgb[1], rgb[2]);
        }
    }
    return true;
}
