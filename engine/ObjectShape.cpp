#include "engine/ObjectShape.h"

#include "engine/GeometryCache.h"
#include "engine/SegmentPoint.h"

namespace {

constexpr double kTolerance = 1e-10;
// What a contact gets where the tree names no plane.
constexpr Vec3 kFallbackNormal{1, 0, 0};

Vec3 UnitNormal(const SegmentPoint& point) {
    Vec3 normal = point.normal;
    normal.Normalize();
    return normal;
}

Vec3 SurfaceNormal(const PointClassification& where) { return where.normal != nullptr ? *where.normal : kFallbackNormal; }

}  // namespace

// The tree entry is listed under the other's file name, so getting it again only adds a
// reference. The box is copied rather than taken from the points again.
ObjectShape::ObjectShape(const ObjectShape& other)
    : BoxShape(other), center(other.center), negatedCenter(other.negatedCenter) {
    if (other.tree_ == nullptr) return;
    tree_ = other.cache_->GetCollisionTree(other.tree_->fileName.Text());
    if (tree_ != nullptr) cache_ = other.cache_;
}

ObjectShape::~ObjectShape() { ReleaseTree(); }

std::unique_ptr<ShapeImplementation> ObjectShape::Clone() const { return std::make_unique<ObjectShape>(*this); }

bool ObjectShape::Load(const char* fileName, GeometryCache& cache) {
    ReleaseTree();
    if (fileName == nullptr || fileName[0] == '\0') return false;
    PointSet* points = cache.GetPoints(fileName);
    CollisionTree* tree = cache.GetCollisionTree(fileName);
    if (points != nullptr && tree != nullptr) {
        tree_ = tree;
        cache_ = &cache;
        SetMesh(*points);
    } else {
        cache.ReleaseCollisionTree(tree);
    }
    // Only the box was wanted of the points.
    cache.ReleasePoints(points);
    return tree_ != nullptr;
}

void ObjectShape::SetMesh(const PointSet& points) {
    const bool flat = points.halfSize == Vec3{};
    center = flat ? Vec3{} : points.center;
    negatedCenter = -center;
    SetHalfSize(flat ? Vec3{} : points.halfSize);
}

const char* ObjectShape::FileName() const { return tree_ != nullptr ? tree_->fileName.Text() : ""; }

std::size_t ObjectShape::NodeCount() const {
    return tree_ != nullptr && tree_->root != nullptr ? tree_->root->CountNodes() : 0;
}

void ObjectShape::ReleaseTree() {
    if (tree_ != nullptr) cache_->ReleaseCollisionTree(tree_);
    tree_ = nullptr;
    cache_ = nullptr;
}

bool ObjectShape::Inside(const Vec3& p, const Vec3& q, ContactRecord* contact) const {
    if (tree_ == nullptr || tree_->root == nullptr) return false;
    if (!BoxShape::Inside(p + negatedCenter, q + negatedCenter, nullptr)) return false;
    SegmentList segment(p, q);
    tree_->root->ClassifySegment(segment.Start(), segment.End());
    if (segment.IsSplit()) return InsideSplit(segment, p, q, contact);
    if (segment.Start().state != SegmentState::Inside) return false;
    return InsideWhole(p, q, contact);
}

// The list runs from p to q, so walking it back from q follows the motion: the first piece
// that lies inside is where the motion entered the solid, at that piece's end nearer q.
bool ObjectShape::InsideSplit(SegmentList& segment, const Vec3& p, const Vec3& q,
                              ContactRecord* contact) const {
    for (const SegmentPoint* piece = segment.End().prev; piece != nullptr; piece = piece->prev) {
        if (piece->state != SegmentState::Inside) continue;
        if (contact != nullptr) {
            const SegmentPoint& entry = *piece->next;
            contact->point = entry.point;
            contact->normal = UnitNormal(entry);
            contact->fraction = 1.0 - (entry.point - p).Length() / (q - p).Length();
        }
        return true;
    }
    return false;
}

// The whole move lies inside: either it ends on the surface, or the particle was inside
// already and is put back out along the line of its motion, behind q.
bool ObjectShape::InsideWhole(const Vec3& p, const Vec3& q, ContactRecord* contact) const {
    const PointClassification where = tree_->root->ClassifyPoint(q);
    if (where.where == PointClass::Outside) return false;
    if (contact == nullptr) return true;
    if (where.where == PointClass::Surface) {
        *contact = {q, SurfaceNormal(where), 0.0};
        return true;
    }
    const Vec3 d = q - p;
    const double length = d.Length();
    if (length <= kTolerance) {
        *contact = {p, SurfaceNormal(where), 1.0};
        return true;
    }
    // From twice the bounding radius behind q, outside the solid, back to q: the last crossing
    // before q is where the solid is left.
    SegmentList back(q + d / length * (2.0 * boundingRadius), q);
    tree_->root->ClassifySegment(back.Start(), back.End());
    const SegmentPoint& exit = *back.End().prev;
    *contact = {exit.point, UnitNormal(exit), -(exit.point - q).Length() / length};
    return true;
}
