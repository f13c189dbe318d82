#pragma once

#include <cstdint>

#include "engine/GeometryEntries.h"
#include "foundation/Vec3.h"

enum class PickOrder { Random, Ordered };

// The runtime generator's value scaled into [0, 1]: the float nearest 1 / 32767.
inline constexpr float kRuntimeRandScale = 3.0518509447574615e-05f;

// A point on the surface of a triangle set, drawn with RuntimeRand (each draw is its value
// times kRuntimeRandScale, a float in [0, 1]). Random: a draw v picks the first triangle at
// which the running sum of the weights reaches v (IndexForWeight). Ordered: the triangle at
// index, the last one when index is at or beyond the count. Then two draws s and t (both
// replaced by 1 - s and 1 - t when s + t > 1) give s A + t B + (1 - s - t) C of its corners.
// index becomes the triangle chosen. Without triangles (null or empty set): the origin, no
// draws, index unchanged.
Vec3 PointOnTriangles(const TriangleSet* set, int32_t& index, PickOrder order);
