#pragma once

#include <cstdint>

#include "foundation/Vec3.h"

// What the piece of a segment that starts at a point reached in the collision tree. The values
// are bits: a piece that reaches a solid leaf and an empty one (it lies in a surface) is Both.
enum class SegmentState : int32_t { Unknown = 0, Inside = 1, Outside = 2, Both = 3 };

// One point of a segment list: the pieces between consecutive points are what
// BspNode::ClassifySegment labels. The state describes the piece from this point to the next.
struct SegmentPoint {
    SegmentPoint* prev = nullptr;
    SegmentPoint* next = nullptr;
    Vec3 point;
    SegmentState state = SegmentState::Unknown;
    Vec3 normal;  // the sum of the normals of the planes this point was found to lie on
};

// A segment from one point to another, ready for a query: it owns its two end points and every
// point a query links between them, and frees those when it goes. It cannot move, because the
// points link to its ends.
class SegmentList {
public:
    SegmentList(const Vec3& from, const Vec3& to);
    ~SegmentList();
    SegmentList(const SegmentList&) = delete;
    SegmentList& operator=(const SegmentList&) = delete;

    SegmentPoint& Start() { return start_; }
    SegmentPoint& End() { return end_; }
    // True when a query linked points between the two ends.
    bool IsSplit() const { return start_.next != &end_; }

private:
    SegmentPoint start_;
    SegmentPoint end_;
};
