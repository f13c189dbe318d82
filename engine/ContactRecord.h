#pragma once

#include "foundation/Vec3.h"

// Where a move met a shape's surface, in the shape's own space: what a shape's test fills when
// asked, and what a particle keeps of its last contact with a collider.
struct ContactRecord {
    Vec3 point;
    Vec3 normal;  // outward
    // Where along the move from the previous point q to the new point p the contact lies: 0 at q,
    // 1 at p. A sphere always gives 0; a particle pushed back out of an object gives a negative
    // value (how far behind q it was put, over the move's length).
    double fraction = 0.0;
};
