#include "engine/SegmentPoint.h"

SegmentList::SegmentList(const Vec3& from, const Vec3& to) {
    start_.point = from;
    end_.point = to;
    start_.next = &end_;
    end_.prev = &start_;
}

// The points between the ends were made with new by the queries that split the segment.
SegmentList::~SegmentList() {
    SegmentPoint* point = start_.next;
    while (point != &end_) {
        SegmentPoint* following = point->next;
        delete point;
        point = following;
    }
}
