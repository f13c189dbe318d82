#include "engine/Octree.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace {

// Bit 0 set below the centre in x, bit 1 in y, bit 2 in z; a coordinate on the centre counts
// as above it.
uint32_t OctantOf(const Vec3& p, const Vec3& center) {
    return (p.x < center.x ? 1u : 0u) | (p.y < center.y ? 2u : 0u) | (p.z < center.z ? 4u : 0u);
}

}  // namespace

void Octree::Build(std::span<const Vec3> points) {
    assert(points.size() <= UINT32_MAX);
    points_.assign(points.begin(), points.end());
    order_.resize(points_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    pointScratch_.resize(points_.size());
    orderScratch_.resize(points_.size());
    nodes_.clear();
    if (points_.empty()) return;
    // Every inner node has at least two children and every leaf a point, so n points need at
    // most 2n - 1 nodes: with that reserved the pool never grows while the set keeps its size.
    nodes_.reserve(2 * points_.size() - 1);
    OctreeNode root;
    root.end = static_cast<uint32_t>(points_.size());
    nodes_.push_back(root);
    BuildNode(0, 0);
}

void Octree::BuildNode(uint32_t node, int depth) {
    Bound(nodes_[node]);
    if (depth >= kMaxDepth || !Split(node)) return;
    // Split appended the children; nodes_ may have moved, so the node is read again.
    const uint32_t first = nodes_[node].firstChild;
    const uint32_t count = nodes_[node].childCount;
    for (uint32_t c = 0; c < count; ++c) BuildNode(first + c, depth + 1);
}

void Octree::Bound(OctreeNode& node) const {
    Vec3 lo = points_[node.begin];
    Vec3 hi = lo;
    for (uint32_t k = node.begin + 1; k < node.end; ++k) {
        const Vec3& p = points_[k];
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    node.lo = lo;
    node.hi = hi;
}

// Sorts the node's points by octant of the middle of their bounds and appends one child per
// occupied octant. False, leaving a leaf, for a small cell, for coincident points, and when
// rounding puts every point into one octant (the cell is too small to halve).
bool Octree::Split(uint32_t node) {
    const OctreeNode parent = nodes_[node];
    if (parent.end - parent.begin <= kLeafCapacity || parent.lo == parent.hi) return false;
    const Vec3 center = (parent.lo + parent.hi) * 0.5;

    std::array<uint32_t, 9> start{};
    for (uint32_t k = parent.begin; k < parent.end; ++k) ++start[OctantOf(points_[k], center) + 1];
    const auto occupied = std::count_if(start.begin() + 1, start.end(), [](uint32_t n) { return n != 0; });
    if (occupied < 2) return false;

    start[0] = parent.begin;
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::array<uint32_t, 8> next;
    std::copy(start.begin(), start.begin() + 8, next.begin());
    for (uint32_t k = parent.begin; k < parent.end; ++k) {
        const uint32_t to = next[OctantOf(points_[k], center)]++;
        pointScratch_[to] = points_[k];
        orderScratch_[to] = order_[k];
    }
    std::copy(pointScratch_.begin() + parent.begin, pointScratch_.begin() + parent.end, points_.begin() + parent.begin);
    std::copy(orderScratch_.begin() + parent.begin, orderScratch_.begin() + parent.end, order_.begin() + parent.begin);

    nodes_[node].firstChild = static_cast<uint32_t>(nodes_.size());
    nodes_[node].childCount = static_cast<uint8_t>(occupied);
    for (size_t i = 0; i < 8; ++i) {
        if (start[i] == start[i + 1]) continue;
        OctreeNode child;
        child.begin = start[i];
        child.end = start[i + 1];
        nodes_.push_back(child);
    }
    return true;
}
