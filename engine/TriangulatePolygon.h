#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/GeometryEntries.h"
#include "foundation/Vec3.h"

// Where developer traces go: the host's debug output when the owner sets it, else nowhere.
using DebugOutput = void (*)(const char* text);

// |(b - a) x (c - a)|, twice the area of the triangle of the three points: its weight before
// the set it belongs to is complete.
float CrossProductWeight(std::span<const Vec3> points, int32_t a, int32_t b, int32_t c);

// Cuts a polygon into triangles with the GLU tessellator (positive winding, no combine
// callback: where a contour crosses itself the tessellator reports an error, which goes to
// debugOutput as "Tessellation Error: " and the GLU text, and only what it emitted is used).
// Each triangle gets polygonIndex and its cross-product weight and is appended to triangles.
// The polygon's indices must lie within points. Returns the sum of the weights added.
float TriangulatePolygon(const Polygon& polygon, std::span<const Vec3> points, int32_t polygonIndex,
                         std::vector<Triangle>& triangles, DebugOutput debugOutput);
