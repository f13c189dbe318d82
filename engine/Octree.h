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
    static constexpr uint32_t kLeafCapacity = 16;
    static constexpr int kMaxDepth = 32;

    // Builds over a copy of the points; the tree does not keep the span.
    void Build(std::span<const Vec3> points);

    // Calls visit (d, dist) for every point p with dist < reach, where d = p - query and
    // dist = |d| (Vec3::Length). A cell is skipped only when its bounds lie at reach or
    // farther, and then so does every point in it, so no such point is missed. The query
    // point itself, when in the set, is visited with dist 0.
    template <class Visit>
    void VisitWithin(const Vec3& query, double reach, Visit&& visit) const;

    std::span<const OctreeNode> Nodes() const { return nodes_; }
    // The points in leaf order, so that neighbours lie close together in memory.
    std::span<const Vec3> Points() const { return points_; }
    // For each point in leaf order, its index in the span given to Build.
    std::span<const uint32_t> Order() const { return order_; }

private:
    void BuildNode(uint32_t node, int depth);
    void Bound(OctreeNode& node) const;
    bool Split(uint32_t node);
    // The squared distance from the query to the node's bounds, computed as Vec3::Length
    // squares a difference, so that it is no more than the squared length of p - query for
    // any point p within them.
    static double SquaredDistanceToBounds(const OctreeNode& node, const Vec3& query);

    std::vector<OctreeNode> nodes_;
    std::vector<Vec3> points_;
    std::vector<uint32_t> order_;
    std::vector<Vec3> pointScratch_;
    std::vector<uint32_t> orderScratch_;
};

inline double Octree::SquaredDistanceToBounds(const OctreeNode& node, const Vec3& query) {
    // Per axis the gap from the query to the nearer face, 0 inside the slab. Rounding is
    // monotonic, so each gap is no more than |p - query| along that axis for every point p
    // within the bounds, and so are the squares and their sum, taken in the same order.
    const auto gap = [](double q, double lo, double hi) { return q < lo ? lo - q : (q > hi ? q - hi : 0.0); };
    const double gx = gap(query.x, node.lo.x, node.hi.x);
    const double gy = gap(query.y, node.lo.y, node.hi.y);
    const double gz = gap(query.z, node.lo.z, node.hi.z);
    return gx * gx + gy * gy + gz * gz;
}

template <class Visit>
void Octree::VisitWithin(const Vec3& query, double reach, Visit&& visit) const {
    if (nodes_.empty()) return;
    // A squared distance at or above this is more than reach squared in exact arithmetic
    // (the margin covers the rounding of the product), so its square root, correctly rounded,
    // is at least reach: cells and points beyond it are ruled out without a square root.
    const double beyond = reach * reach * (1.0 + 1e-12);
    // Depth first; each level leaves at most seven siblings waiting.
    std::array<uint32_t, 7 * kMaxDepth + 8> pending;
    size_t top = 0;
    pending[top++] = 0;
    while (top > 0) {
        const OctreeNode& node = nodes_[pending[--top]];
        if (SquaredDistanceToBounds(node, query) >= beyond) continue;
        if (node.childCount == 0) {
            for (uint32_t k = node.begin; k < node.end; ++k) {
                const Vec3 d = points_[k] - query;
                const double squared = d.x * d.x + d.y * d.y + d.z * d.z;
                if (squared >= beyond) continue;
                const double dist = std::sqrt(squared);
                if (dist < reach) visit(d, dist);
            }
            continue;
        }
        for (uint32_t c = 0; c < node.childCount; ++c) pending[top++] = node.firstChild + c;
    }
}
