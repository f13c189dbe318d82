#include "engine/TriangulatePolygon.h"

#include <GL/glu.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

struct Primitive {
    GLenum type;
    std::vector<int32_t> vertices;  // point indices in the order the tessellator gave them
};

// What the callbacks of one tessellation collect; handed to them as the polygon data, so
// every call has its own.
struct Tessellation {
    std::vector<Primitive> primitives;
    DebugOutput debugOutput;
};

Tessellation& Of(void* data) { return *static_cast<Tessellation*>(data); }

void OnBegin(GLenum type, void* data) { Of(data).primitives.push_back({type, {}}); }

void OnVertex(void* vertex, void* data) {
    Of(data).primitives.back().vertices.push_back(static_cast<int32_t>(reinterpret_cast<intptr_t>(vertex)));
}

void OnError(GLenum code, void* data) {
    if (Of(data).debugOutput == nullptr) return;
    const std::string text = std::string("Tessellation Error: ") + reinterpret_cast<const char*>(gluErrorString(code));
    Of(data).debugOutput(text.c_str());
}

// Runs the tessellator over the polygon as one contour; each vertex carries its point index.
void Tessellate(const Polygon& polygon, std::span<const Vec3> points, Tessellation& tessellation) {
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr) return;
    // GLU takes every callback as a plain void() pointer and calls it with its real arguments.
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(OnVertex));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(OnError));
    gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);

    // The tessellator keeps the coordinate pointers until the polygon ends.
    std::vector<std::array<GLdouble, 3>> coordinates(polygon.indices.size());
    gluTessBeginPolygon(tess, &tessellation);
    gluTessBeginContour(tess);
    for (size_t i = 0; i < polygon.indices.size(); ++i) {
        const int32_t index = polygon.indices[i];
        const Vec3& p = points[static_cast<size_t>(index)];
        coordinates[i] = {p.x, p.y, p.z};
        gluTessVertex(tess, coordinates[i].data(), reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    }
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
}

// The corners of the k-th triangle of a primitive, in the winding the primitive implies.
std::array<int32_t, 3> Corners(const Primitive& primitive, size_t k) {
    const std::vector<int32_t>& v = primitive.vertices;
    switch (primitive.type) {
        case GL_TRIANGLES: return {v[3 * k], v[3 * k + 1], v[3 * k + 2]};
        case GL_TRIANGLE_STRIP:
            return k % 2 == 0 ? std::array{v[k], v[k + 1], v[k + 2]} : std::array{v[k + 1], v[k], v[k + 2]};
        default: return {v[0], v[k + 1], v[k + 2]};  // GL_TRIANGLE_FAN
    }
}

size_t TriangleCount(const Primitive& primitive) {
    const size_t n = primitive.vertices.size();
    switch (primitive.type) {
        case GL_TRIANGLES: return n / 3;
        case GL_TRIANGLE_STRIP:
        case GL_TRIANGLE_FAN: return n < 3 ? 0 : n - 2;
        default: return 0;
    }
}

}  // namespace

float CrossProductWeight(std::span<const Vec3> points, int32_t a, int32_t b, int32_t c) {
    const Vec3& p0 = points[static_cast<size_t>(a)];
    return static_cast<float>((points[static_cast<size_t>(b)] - p0).Cross(points[static_cast<size_t>(c)] - p0).Length());
}

float TriangulatePolygon(const Polygon& polygon, std::span<const Vec3> points, int32_t polygonIndex,
                         std::vector<Triangle>& triangles, DebugOutput debugOutput) {
    Tessellation tessellation{{}, debugOutput};
    Tessellate(polygon, points, tessellation);
    float added = 0.0f;
    for (const Primitive& primitive : tessellation.primitives) {
        for (size_t k = 0; k < TriangleCount(primitive); ++k) {
            Triangle triangle{Corners(primitive, k), polygonIndex, 0.0f};
            triangle.weight = CrossProductWeight(points, triangle.points[0], triangle.points[1], triangle.points[2]);
            added += triangle.weight;
            triangles.push_back(triangle);
        }
    }
    return added;
}
