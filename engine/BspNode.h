#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/BspPolygon.h"
#include "engine/SegmentPoint.h"
#include "foundation/Vec3.h"

// Distances from a plane within which a point counts as lying on it: wide while building, so
// that the shared corners of neighbouring faces land on each other's planes, and narrow while
// querying.
inline constexpr double kBspBuildTolerance = 1e-10 * 1000.0;
inline constexpr double kBspQueryTolerance = 1e-10 * 0.001;

enum class PointClass : int32_t { Inside = 0, Outside = 1, Surface = 2 };

struct PointClassification {
    PointClass where = PointClass::Inside;
    // The normal of the plane that decided, pointing into the tree (valid while it lives); null
    // when the point reached a leaf without lying on a plane on the way.
    const Vec3* normal = nullptr;
};

// What building a tree may still spend: nodes to make and node visits (one plane test of a
// polygon's vertices each). Polygons that cut each other split into ever more parts, and
// without a bound a few thousand crossing triangles take gigabytes and minutes.
struct BspBudget {
    // Beyond this a tree is too large to keep, whatever its polygon count (about 160 MB).
    static constexpr std::size_t kMaxNodes = std::size_t{1} << 21;
    static constexpr std::size_t kNodesPerPolygon = 32;
    static constexpr std::uint64_t kMaxVisits = std::uint64_t{1} << 31;

    // For a tree of `polygons` polygons: room for a convex object, whose tree is a chain of a
    // node per polygon that every later polygon walks down, and for kNodesPerPolygon parts
    // per polygon.
    static BspBudget ForPolygons(std::size_t polygons);
    static constexpr BspBudget Unlimited() { return {SIZE_MAX, UINT64_MAX}; }

    std::size_t nodes;
    std::uint64_t visits;
};

// The parts of a polygon on each side of a plane; either may be missing.
struct BspSplit {
    std::optional<BspPolygon> back;
    std::optional<BspPolygon> front;
};

// A node of a solid-leaf binary space partition of an object's polygons: a plane through point
// with normal (as long as the face normal it came from); behind it lies the back subtree, in
// front of it the front subtree. A missing back child is solid inside, a missing front child
// empty outside. A node owns its subtrees; nothing derives from it.
//
// A convex object's tree is a chain as deep as its polygon count, so every walk below is a
// loop over an explicit stack, never a recursion.
class BspNode {
public:
    BspNode(const Vec3& point, const Vec3& normal) : point(point), normal(normal) {}
    ~BspNode();
    BspNode(const BspNode&) = delete;
    BspNode& operator=(const BspNode&) = delete;

    // Builds a tree one polygon at a time, in the object's order: the polygon is cleaned and
    // dropped when fewer than three vertices remain; the first one left makes the root (its
    // first vertex and its normal) and is then dropped; every later one is inserted at the root.
    // False when the budget (null: none) ran out; the tree is then unfinished.
    static bool AddPolygon(std::unique_ptr<BspNode>& root, BspPolygon polygon, BspBudget* budget = nullptr);

    // Files a polygon of at least three vertices into this subtree, splitting it where it
    // straddles a plane; a part that reaches a missing child becomes that child. False when
    // the budget (null: none) ran out before every part was filed.
    bool Insert(BspPolygon polygon, BspBudget* budget = nullptr);
    // The parts of a polygon behind and in front of this node's plane; a polygon lying in the
    // plane goes in front when it faces the other way and is dropped as redundant otherwise.
    BspSplit Split(BspPolygon polygon) const;

    // Whether a point is inside the solid, outside it, or on its surface.
    PointClassification ClassifyPoint(const Vec3& point) const;
    // Refines the piece from a to b (b must be a's next) into pieces labelled with what they
    // reach. Points it links in are made with new; points whose piece is labelled like the one
    // before are unlinked and deleted; a and b stay. Each point's normal gains the normal of
    // every plane it is found on. SegmentList frees what is left.
    void ClassifySegment(SegmentPoint& a, SegmentPoint& b) const;

    // The number of nodes in this subtree, this one included.
    std::size_t CountNodes() const;

    Vec3 point;
    Vec3 normal;
    std::unique_ptr<BspNode> back;
    std::unique_ptr<BspNode> front;
};
