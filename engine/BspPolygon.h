#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/Vec3.h"

// Which side of a collision-tree plane a vertex or segment end lies on. The values index the
// classification tables of BspNode.
enum class PlaneSide : int32_t { Back = 0, Front = 1, On = 2 };

struct BspVertex {
    Vec3 point;
    PlaneSide side = PlaneSide::On;  // set by BspNode::Split against the plane being tested
};

// A polygon on its way into the collision tree: a ring of vertices (the last is followed by
// the first) and the face normal it keeps through every split. Used only while building.
class BspPolygon {
public:
    explicit BspPolygon(const Vec3& normal) : normal_(normal) {}

    // Adds a vertex after the last one.
    void Append(const Vec3& point) { vertices_.push_back({point, PlaneSide::On}); }
    // Removes vertices that repeat a neighbour or continue or reverse the edge before them; a
    // polygon with no area ends with fewer than three vertices.
    void Clean();
    void Clear() { vertices_.clear(); }

    const Vec3& Normal() const { return normal_; }
    std::size_t Count() const { return vertices_.size(); }
    // The vertex a new tree node takes its plane point from; the polygon must not be empty.
    const BspVertex& First() const;
    std::span<BspVertex> Vertices() { return vertices_; }
    std::span<const BspVertex> Vertices() const { return vertices_; }

private:
    std::vector<BspVertex> vertices_;
    Vec3 normal_;
};
