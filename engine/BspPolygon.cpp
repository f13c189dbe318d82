#include "engine/BspPolygon.h"

#include <cassert>

namespace {

// A vertex is redundant when an edge beside it has no length, or when the edges before and
// after it are parallel: a straight continuation adds nothing and a reversal is a spike.
bool IsRedundant(const Vec3& before, const Vec3& here, const Vec3& after) {
    Vec3 in = here - before;
    Vec3 out = after - here;
    if (in.Length() < 1e-10 || out.Length() < 1e-10) return true;
    in.Normalize();
    out.Normalize();
    const double cosine = in.Dot(out);
    return cosine < 1e-10 - 1.0 || cosine > 1.0 - 1e-10;
}

}  // namespace

const BspVertex& BspPolygon::First() const {
    assert(!vertices_.empty());
    return vertices_.front();
}

// Every vertex is visited once, in ring order, and judged against its neighbours as they are
// at that moment: a vertex already removed no longer counts as anyone's neighbour. The kept
// vertices are compacted to the front in place, so positions from i + 1 on still hold the
// unvisited vertices and the kept ones are [0, kept).
void BspPolygon::Clean() {
    const std::size_t count = vertices_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 here = vertices_[i].point;
        // Before any vertex is kept, the ring wraps back to the last one (to itself at the end).
        const Vec3 before = kept == 0 ? vertices_[count - 1].point : vertices_[kept - 1].point;
        const Vec3 after = i + 1 < count ? vertices_[i + 1].point : (kept == 0 ? here : vertices_[0].point);
        if (IsRedundant(before, here, after)) continue;
        vertices_[kept++] = vertices_[i];
    }
    vertices_.resize(kept);
}
