#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/Vec3.h"

// A cell of the tree: the tight bounds of the points below it and their range in the tree's
// leaf-ordered points. Children are consecutive in the node pool.
struct OctreeNode {
    Vec3 lo;               // smallest coordinates of the points below
    Vec3 hi;               // largest coordinates of the points below
    uint32_t begin = 0;    // the points below: Points()[begin, end)
    uint32_t end = 0;
    uint32_t firstChild = 0;
    uint8_t childCount = 0;  // 0 for a leaf
};

// Finds, for a query point, every point of a set within a reach without visiting the cells
// beyond it. Cells split at the middle of their points' bounds into up to eight octants; a
// cell of at most kLeafCapacity points, of coincident points or at kMaxDepth stays a leaf,
// so any set, coincident points included, builds in bounded time and every point is found.
//
// Rebuilt for every use from pools kept between builds: once they have grown to the largest
// set seen, Build allocates nothing.
class Octree {
public:
    static constexpr uint32_t kLeafCapacity = 8;
    static constexpr int kMaxDepth = 32;

    // Builds over a copy of the points; the tree does not keep the span.
    void Build(std::span<const Vec3> points);

    // Calls visit (d, dist) for every point p of every leaf whose bounds lie nearer to query
    // than reach, with d = p - query and dist = |d|. Points beyond reach may be visited too
    // (their cell was near), never a point of a skipped cell: a cell is skipped only when the
    // distance to its bounds, computed as the points' own distances are, is at least reach,
    // so every point nearer than reach is visited. The query point itself, when in the set,
    // is visited with dist 0.
    template <class Visit>
    void VisitWithin(const Vec3& query, double reach, Visit&& visit) const;

    std::span<const OctreeNode> Nodes() const { return nodes_; }
    // The points in leaf order.
    std::span<const Vec3> Points() const { return points_; }

private:
    void BuildNode(uint32_t node, int depth);
    void Bound(OctreeNode& node) const;
    bool Split(uint32_t node);
    // The distance from the query to the node's bounds; no more than that of any point below.
    static double DistanceToBounds(const OctreeNode& node, const Vec3& query);

    std::vector<OctreeNode> nodes_;
    std::vector<Vec3> points_;
    std::vector<Vec3> scratch_;
};

inline double Octree::DistanceToBounds(const OctreeNode& node, const Vec3& query) {
    // Per axis the gap from the query to the nearer face, 0 inside the slab. Rounding is
    // monotonic, so each gap is no more than |p - query| along that axis for every point p
    // within the bounds, and the sum of squares is taken in Vec3::Length's order.
    const auto gap = [](double q, double lo, double hi) { return q < lo ? lo - q : (q > hi ? q - hi : 0.0); };
    const double gx = gap(query.x, node.lo.x, node.hi.x);
    const double gy = gap(query.y, node.lo.y, node.hi.y);
    const double gz = gap(query.z, node.lo.z, node.hi.z);
    return std::sqrt(gx * gx + gy * gy + gz * gz);
}

template <class Visit>
void Octree::VisitWithin(const Vec3& query, double reach, Visit&& visit) const {
    if (nodes_.empty()) return;
    // Depth first; each level leaves at most seven siblings waiting.
    std::array<uint32_t, 7 * kMaxDepth + 8> pending;
    size_t top = 0;
    pending[top++] = 0;
    while (top > 0) {
        const OctreeNode& node = nodes_[pending[--top]];
        if (DistanceToBounds(node, query) >= reach) continue;
        if (node.childCount == 0) {
            for (uint32_t k = node.begin; k < node.end; ++k) {
                const Vec3 d = points_[k] - query;
                visit(d, d.Length());
            }
            continue;
        }
        for (uint32_t c = 0; c < node.childCount; ++c) pending[top++] = node.firstChild + c;
    }
}
