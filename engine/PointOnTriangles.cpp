/*
 * Picks a triangle, then turns two uniform draws into weights for its three corners.
 */
#include "engine/PointOnTriangles.h"

#include <cassert>

#include "foundation/Random.h"

namespace {

float Draw() { return static_cast<float>(RuntimeRand()) * kRuntimeRandScale; }

}  // namespace

Vec3 PointOnTriangles(const TriangleSet* set, int32_t& index, PickOrder order) {
    if (set == nullptr || set->triangles.empty()) return {};
    assert(set->pointSet != nullptr);
    int32_t chosen = order == PickOrder::Ordered ? index : set->IndexForWeight(Draw());
    assert(chosen >= 0);
    // An ordered index past the end lands on the last triangle: with 4 triangles, 9 becomes 3.
    if (chosen >= set->Count()) chosen = set->Count() - 1;

    float s = Draw();
    float t = Draw();
    // Folds the far half of the unit square back so that no weight goes negative: 0.8 and 0.6
    // become 0.2 and 0.4, leaving r at 0.4.
    if (s + t > 1.0f) {
        s = 1.0f - s;
        t = 1.0f - t;
    }
    const float r = 1.0f - s - t;
    const Triangle& triangle = set->triangles[static_cast<size_t>(chosen)];
    const std::vector<Vec3>& points = set->pointSet->points;
    index = chosen;
    return points[static_cast<size_t>(triangle.points[0])] * s + points[static_cast<size_t>(triangle.points[1])] * t +
           points[static_cast<size_t>(triangle.points[2])] * r;
}
