/*
 * Derives the bounding box of a point set, and the running weights by which a triangle is picked
 * in proportion to its area.
 */
#include "engine/GeometryEntries.h"

#include <algorithm>
#include <cassert>

void PointSet::ComputeBounds() {
    center = {};
    halfSize = {};
    if (points.empty()) return;
    // Starting at a real point keeps the origin out of the box: x values 2 and 6 give center 4 and
    // halfSize 2.
    Vec3 low = points.front();
    Vec3 high = points.front();
    for (const Vec3& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    center = (low + high) / 2.0;
    halfSize = high - center;
}

void TriangleSet::FinishWeights() {
    assert(totalArea > 0.0f);
    runningSums_.resize(triangles.size());
    float sum = 0.0f;
    // Weights 2 and 6 with totalArea 8 become 0.25 and 0.75, with running sums 0.25 and 1.
    for (size_t i = 0; i < triangles.size(); ++i) {
        triangles[i].weight /= totalArea;
        sum += triangles[i].weight;
        runningSums_[i] = sum;
    }
}

// Weights are never negative, so the running sums never decrease and the first one that
// reaches v is found by bisection.
int32_t TriangleSet::IndexForWeight(float v) const {
    assert(!triangles.empty() && runningSums_.size() == triangles.size());
    const auto reached = std::lower_bound(runningSums_.begin(), runningSums_.end(), v);
    // Float rounding can leave the last sum just under 1, so a v of 1 may lie past it.
    if (reached == runningSums_.end()) return Count() - 1;
    return static_cast<int32_t>(reached - runningSums_.begin());
}
